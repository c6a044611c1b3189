// The screen framework: guarded handlers, field behaviours, photo box, grid, picker.
#include <QApplication>
#include <QBuffer>
#include <QDateEdit>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "core/dberror.h"
#include "ui/fields.h"
#include "ui/grid.h"
#include "ui/picker.h"
#include "support/fixture.h"

namespace {

// A small screen with a failing handler and an activation counter.
class TFProbe : public TScreen {
public:
    // The button is wired through TScreen::on rather than a plain connect; the failing-handler
    // test relies on this route to stop the handler at the failing statement and report the server
    // text as a single message.
    explicit TFProbe(TDM *dm) : TScreen(dm) {
        setObjectName("FProbe");
        Button1 = new QPushButton("Go", this);
        Button1->setObjectName("Button1");
        on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    }
    // Counts every call, so the activation test can tell a show or a return from a non-modal
    // window apart from a modal child closing.
    void FormActivate() override { ++activations; }
    // Two statements run in order. The insert succeeds and stays stored. The select then names a
    // column header_kk does not have, so open fails. reachedEnd is set only if control gets past
    // that failure, and the test requires that it never does.
    void Button1Click() {
        DM->Q1.clear();
        DM->Q1.add("insert into header_kk(nik)values('NK-10000')");
        DM->Q1.execute();
        DM->Q1.clear();
        DM->Q1.add("select nope from header_kk");
        DM->Q1.open();
        reachedEnd = true;
    }
    QPushButton *Button1;
    int activations = 0;
    bool reachedEnd = false;
};

// A picker over the household list: "Pilih" delivers the current row.
class TFProbePicker : public TPicker {
public:
    explicit TFProbePicker(TDM *dm) : TPicker(dm) { setObjectName("FProbePicker"); }
    // Reopens Q3 on every activation, ordered by nik, so the row numbers given to choose are
    // stable: row 1 is the household with the second-lowest nik.
    void FormActivate() override {
        DM->Q3.clear();
        DM->Q3.add("select nik,nama_kk from header_kk order by nik");
        DM->Q3.open();
    }
    // Moves Q3 to the given row and hands the statement to deliver; the picker test expects this
    // to copy the matching columns into the caller's line edits.
    void choose(int row) {
        DM->Q3.moveTo(row);
        deliver(DM->Q3);
    }
};

// Encodes a small solid-colour image as JPEG in memory, so the photo test has bytes a JPEG reader
// accepts and can compare byte for byte after upload.
QByteArray jpegBytes() {
    QImage img(20, 30, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG");
    return b;
}

}  // namespace

class Framework : public QObject {
    Q_OBJECT
private slots:
    // Every test starts from Fixture::fresh, so counts such as the single header_kk row below
    // include only that test's own inserts.
    void init() { Fixture::fresh(); }

    void failingHandlerShowsTheServerTextAndKeepsEarlierWork() {
        TFProbe probe(&Fixture::dm());
        QTest::mouseClick(probe.Button1, Qt::LeftButton);
        // The handler stopped at the failed open and never reached its last line.
        QVERIFY(!probe.reachedEnd);
        QCOMPARE(Fixture::msgs().count(), 1);
        QVERIFY(Fixture::msgs().last().startsWith("error: Unknown column 'nope'"));
        // The insert made before the failure is kept: exactly one household row, even though the
        // handler failed afterwards.
        QCOMPARE(Fixture::scalar("select count(*) from header_kk").toInt(), 1);
    }

    // showModal activates once and records the screen as opened. waitForNonModal activates again
    // after the preview window, bringing the count to 2. A picker's pick with no targets must
    // leave the count at 2.
    void activationRunsOnShowAndAfterANonModalWindowOnly() {
        TFProbe probe(&Fixture::dm());
        probe.showModal();
        QCOMPARE(probe.activations, 1);
        QCOMPARE(Fixture::opened(), QStringList{"FProbe"});
        QWidget preview;
        probe.waitForNonModal(&preview);
        QCOMPARE(probe.activations, 2);
        // A modal child (picker) closing does not activate its caller.
        TFProbePicker picker(&Fixture::dm());
        picker.pick("SpeedButton1", {});
        QCOMPARE(probe.activations, 2);
    }

    // Digits and spaces pass silently. The letter and the period are each refused with one message
    // and not inserted. Backspace removes the last character without a message, leaving "12 ".
    void amountFieldAcceptsDigitsOnly() {
        QLineEdit edit;
        Fields::amountOnly(&edit);
        QTest::keyClicks(&edit, "12 5");
        QCOMPARE(edit.text(), QString("12 5"));
        QCOMPARE(Fixture::msgs().count(), 0);
        QTest::keyClick(&edit, Qt::Key_A);
        QTest::keyClick(&edit, Qt::Key_Period);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QString("12 "));
        QCOMPARE(Fixture::msgs().texts(),
                 (QStringList{"Maaf...Hanya bisa masukan angka!", "Maaf...Hanya bisa masukan angka!"}));
        // Pasting letters is refused as well.
        edit.clear();
        // insert bypasses key events, so the check accepts either outcome: a validator marking the
        // text unacceptable, or the text being altered.
        edit.insert("7a");
        QVERIFY(!edit.hasAcceptableInput() || edit.text() != "7a");
    }

    void nameFieldsTurnToCapitals() {
        QLineEdit edit;
        Fields::capitalise(&edit);
        QTest::keyClicks(&edit, "jl. merdeka 5b");
        QCOMPARE(edit.text(), QString("JL. MERDEKA 5B"));
    }

    // dateField starts at the fixture's default now and shows day/month/four-digit year. resetDate
    // moves the control to the fixed day given by the fixture's clock.
    void dateFieldShowsFourDigitYearsAndResetsToToday() {
        QDateEdit edit;
        Fields::dateField(&edit);
        QCOMPARE(edit.date(), Fixture::defaultNow().date());
        edit.setDate(QDate(2019, 1, 5));
        QCOMPARE(edit.text(), QString("05/01/2019"));
        Fields::resetDate(&edit);
        QCOMPARE(edit.date(), QDate(2026, 12, 16));
    }

    void photoBoxKeepsJpegBytesAndRefusesOtherFiles() {
        QTemporaryDir dir;
        const QByteArray jpeg = jpegBytes();
        QFile good(dir.filePath("a.jpg"));
        QVERIFY(good.open(QIODevice::WriteOnly));
        good.write(jpeg);
        good.close();
        QFile bad(dir.filePath("b.jpg"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // Both files end in .jpg and begin alike, so a check by extension or first bytes alone
        // would accept this one; upload must refuse it.
        bad.write("\xFF\xD8 this is not really a picture");
        bad.close();

        TPhotoBox box;
        // answerFile queues the path the file chooser returns. The third upload has no answer
        // queued, so the chooser acts as cancelled.
        Fixture::msgs().answerFile(good.fileName());
        QVERIFY(box.upload());
        QCOMPARE(box.bytes(), jpeg);  // kept as loaded, not re-encoded
        Fixture::msgs().answerFile(bad.fileName());
        QVERIFY(!box.upload());
        QCOMPARE(box.bytes(), jpeg);
        QCOMPARE(Fixture::msgs().last(), QString("error: ") + TPhotoBox::kNotJpegMessage);
        QVERIFY(!box.upload());  // cancelled chooser changes nothing
        QCOMPARE(box.bytes(), jpeg);
    }

    // The real message boxes show their text as it stands, markup or not:
    // names and server messages come from the database.
    void messageBoxesShowPlainText() {
        // A 10 ms timer polls for the active modal message box, records its text format and text,
        // and closes it with done(0). This lets show and confirm return without a user.
        QStringList formats;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                formats << QString::number(int(box->textFormat())) + " " + box->text();
                box->done(0);
            }
        });
        closer.start(10);
        Msg::QtService dialogs;
        dialogs.show(Msg::Kind::Error, "<b>Budi</b>");
        dialogs.confirm("<i>Hapus?</i>");
        QCOMPARE(formats, (QStringList{QString::number(int(Qt::PlainText)) + " <b>Budi</b>",
                                       QString::number(int(Qt::PlainText)) + " <i>Hapus?</i>"}));
    }

    void gridShowsChosenColumnsAndFollowsTheStatement() {
        Fixture::exec("insert into header_kk(nik,nama_kk,alamat)values('NK-10000','A','X'),('NK-10001','B','Y')");
        TDM &dm = Fixture::dm();
        TDBGrid grid;
        // The source is set before Q3 is opened, so the grid must follow the statement's later
        // open. The columns appear in the order given with the given headers, not in the table's
        // order.
        grid.setSource(dm.Q3);
        grid.setColumns({{"nama_kk", "Nama KK"}, {"nik", "NIK"}});
        dm.Q3.clear();
        dm.Q3.add("select * from header_kk order by nik");
        dm.Q3.open();
        QCOMPARE(grid.model()->rowCount(), 2);
        QCOMPARE(grid.model()->columnCount(), 2);
        QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QString("Nama KK"));
        QCOMPARE(grid.model()->index(1, 1).data().toString(), QString("NK-10001"));
        // Selecting a grid row moves Q3 to that record, so field() reads row 1's values.
        grid.selectRow(1);
        QCOMPARE(dm.Q3.field("nama_kk").asString(), QString("B"));
    }

    // onModal replaces the picker's modal loop. The callback checks the caller name while the
    // request is live, chooses row 1 and accepts. After pick returns, caller and targets are
    // cleared. A rejected picker delivers nothing and pick returns false.
    void pickerCopiesTheChoiceIntoTheCallersFieldsAndForgetsTheRequest() {
        Fixture::exec("insert into header_kk(nik,nama_kk)values('NK-10000','SIAHAAN'),('NK-10001','LUBIS')");
        TFProbePicker picker(&Fixture::dm());
        QLineEdit nik, name, untouched;
        untouched.setText("keep");
        Fixture::onModal("FProbePicker", [&](TScreen *) {
            // Wrapped in an inner lambda because QCOMPARE returns from its enclosing function on
            // failure, and the outer lambda has to return an int.
            [&] { QCOMPARE(picker.caller(), QString("SpeedButton2")); }();
            picker.choose(1);
            return int(QDialog::Accepted);
        });
        QVERIFY(picker.pick("SpeedButton2", {{"nik", &nik}, {"nama_kk", &name}}));
        QCOMPARE(nik.text(), QString("NK-10001"));
        QCOMPARE(name.text(), QString("LUBIS"));
        QCOMPARE(untouched.text(), QString("keep"));
        QCOMPARE(picker.caller(), QString());
        QVERIFY(picker.targets().isEmpty());
        // Closed without a choice: nothing delivered.
        Fixture::onModal("FProbePicker", [](TScreen *) { return int(QDialog::Rejected); });
        nik.clear();
        QVERIFY(!picker.pick("SpeedButton2", {{"nik", &nik}}));
        QCOMPARE(nik.text(), QString());
    }
};

QTEST_MAIN(Framework)
#include "framework.moc"
