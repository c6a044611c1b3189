// The church profile (Setup Gereja) and the default photos (Foto Default).
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "register/fotodefault.h"
#include "register/gereja.h"
#include "report/preview.h"
#include "report/report.h"
#include "support/fixture.h"
#include "ui/fields.h"

namespace {

// Saves a 40x50 image of one solid colour as JPEG in the temporary directory and returns its path;
// each test gives its files different colours, so stored bytes can be matched to their source
// file.
QString writeJpeg(const QTemporaryDir &dir, const QString &name, QColor colour) {
    QImage img(40, 50, QImage::Format_RGB32);
    img.fill(colour);
    const QString path = dir.filePath(name);
    img.save(path, "JPEG");
    return path;
}

// Reads a whole file, to compare with what a panel holds or what was stored.
QByteArray fileBytes(const QString &path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

}  // namespace

class ProfileTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Fixture::fresh(); }

    // Activation is checked both with an empty gereja table and with one stored row.
    void gerejaActivation_data() {
        QTest::addColumn<bool>("stored");
        QTest::newRow("no row") << false;
        QTest::newRow("row") << true;
    }
    void gerejaActivation() {
        QFETCH(bool, stored);
        if (stored)
            Fixture::exec("insert into gereja(nama_gereja,alamat)values('JEMAAT IMANUEL','Jl. Merdeka 12')");
        TFGereja f(&Fixture::dm());
        QSignalSpy names(&f, &TFGereja::churchNameChanged);
        // Text put in before showing must be replaced on activation, by the stored row or by empty
        // fields.
        f.Edit1->setText("SISA");
        f.Edit2->setText("SISA");
        // No button is pressed, so the modal ends Rejected; only FGereja was opened.
        QCOMPARE(f.showModal(), int(QDialog::Rejected));
        QCOMPARE(Fixture::opened(), QStringList{"FGereja"});
        QCOMPARE(f.windowTitle(), QString("Setup Gereja"));
        QCOMPARE(f.Edit1->text(), stored ? QString("JEMAAT IMANUEL") : QString());
        QCOMPARE(f.Edit2->text(), stored ? QString("Jl. Merdeka 12") : QString());
        // The name comes up selected, so typing replaces it; with no row there is nothing to
        // select.
        QCOMPARE(f.Edit1->selectedText(), stored ? QString("JEMAAT IMANUEL") : QString());
        // Activation emits churchNameChanged exactly once, with the stored name or an empty one,
        // and shows no message either way.
        QCOMPARE(names.size(), 1);
        QCOMPARE(names[0][0].toString(), stored ? QString("JEMAAT IMANUEL") : QString());
        QCOMPARE(Fixture::msgs().count(), 0);
    }

    // The first save inserts and reports di-input; the second updates the same row and reports
    // di-update, so the table holds one row throughout.
    void gerejaSetupKeepsOneRow() {
        TFGereja f(&Fixture::dm());
        QSignalSpy names(&f, &TFGereja::churchNameChanged);
        f.activate();
        QTest::keyClicks(f.Edit1, "jemaat imanuel");  // typed letters become capitals
        QCOMPARE(f.Edit1->text(), QString("JEMAAT IMANUEL"));
        f.Edit2->setText("Jl. Merdeka 12");
        f.SpeedButton1->click();
        QCOMPARE(Fixture::msgs().all(), QStringList{"info: Data Gereja sudah berhasil di-input"});
        QCOMPARE(Fixture::rows("select nama_gereja,alamat from gereja"),
                 (QList<QVariantList>{{"JEMAAT IMANUEL", "Jl. Merdeka 12"}}));
        // Activated again: the main window's caption follows.
        QCOMPARE(names.last()[0].toString(), QString("JEMAAT IMANUEL"));

        f.Edit1->setText("JEMAAT IMANUEL LOMI");
        f.Edit2->setText("Jl. Merdeka 14");
        f.SpeedButton1->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Data Gereja sudah berhasil di-update"));
        QCOMPARE(Fixture::rows("select nama_gereja,alamat from gereja"),
                 (QList<QVariantList>{{"JEMAAT IMANUEL LOMI", "Jl. Merdeka 14"}}));
        QCOMPARE(names.last()[0].toString(), QString("JEMAAT IMANUEL LOMI"));
        QCOMPARE(f.Edit1->text(), QString("JEMAAT IMANUEL LOMI"));
    }

    // Reports read the church heading once and keep it; saving the profile
    // makes the next report print the new name and address.
    void reportsFollowTheSavedProfile() {
        Fixture::exec("insert into gereja(nama_gereja,alamat)values('JEMAAT IMANUEL','Jl. Merdeka 12')");
        TDM &dm = Fixture::dm();
        TScreen screen(&dm);
        const Report::List list("LAPORAN KEPALA KELUARGA");
        auto heading = [&] {
            Report::show(&screen, list, Report::Rows::blank());
            const QStringList lines = Report::previewed().last().pages()[0].lines();
            // The heading's name and address are the second and third lines of the first page.
            return lines.mid(1, 2);
        };
        QCOMPARE(heading(), (QStringList{"JEMAAT IMANUEL", "Jl. Merdeka 12"}));
        // Counting the connection's round trips around the second report shows the heading is kept
        // rather than read again.
        const quint64 trips = dm.ZConnection1.roundTrips();
        QCOMPARE(heading(), (QStringList{"JEMAAT IMANUEL", "Jl. Merdeka 12"}));
        QCOMPARE(dm.ZConnection1.roundTrips(), trips);  // kept, not read again

        TFGereja f(&dm);
        f.activate();
        f.Edit1->setText("JEMAAT IMANUEL LOMI");
        f.Edit2->setText("Jl. Merdeka 14");
        // Saving the profile must make the next report print the new values, so the kept heading
        // is replaced on save.
        f.SpeedButton1->click();
        QCOMPARE(heading(), (QStringList{"JEMAAT IMANUEL LOMI", "Jl. Merdeka 14"}));
    }

    // SpeedButton3 uploads into the couple panel Image2 and SpeedButton4 saves it; SpeedButton1
    // and SpeedButton2 do the same for the person panel Image1.
    void fotoCoupleFirstThenPerson() {
        QTemporaryDir dir;
        const QString couple = writeJpeg(dir, "nikah.jpg", Qt::blue);
        const QString person = writeJpeg(dir, "orang.jpg", Qt::green);
        TFFotoDefault f(&Fixture::dm());
        f.showModal();
        QCOMPARE(f.windowTitle(), QString("Tools >> Foto Default"));
        QVERIFY(f.Image1->isEmpty() && f.Image2->isEmpty());

        // answerFile gives the path the next file dialog returns; the dialog itself is logged as
        // "openfile: Upload".
        Fixture::msgs().answerFile(couple);
        f.SpeedButton3->click();
        QCOMPARE(f.Image2->bytes(), fileBytes(couple));
        f.SpeedButton4->click();
        QCOMPARE(Fixture::msgs().all(),
                 (QStringList{"openfile: Upload", "info: Foto Nikah berhasil di-input"}));
        auto rows = Fixture::rows("select foto is null,foto_nikah from foto_default");
        QCOMPARE(rows.size(), 1);
        // Saving the couple picture alone inserts a row whose foto column stays null.
        QCOMPARE(rows[0][0].toInt(), 1);
        QCOMPARE(rows[0][1].toByteArray(), fileBytes(couple));

        Fixture::msgs().answerFile(person);
        // The person picture goes into the same row, so this save reports di-ubah, not di-input,
        // and keeps foto_nikah as it was.
        f.SpeedButton1->click();
        f.SpeedButton2->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Foto berhasil di-ubah"));
        rows = Fixture::rows("select foto,foto_nikah from foto_default");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0].toByteArray(), fileBytes(person));
        QCOMPARE(rows[0][1].toByteArray(), fileBytes(couple));
        // Activated again from the stored row.
        QCOMPARE(f.Image1->bytes(), fileBytes(person));
        QCOMPARE(f.Image2->bytes(), fileBytes(couple));

        // A later couple picture replaces the column in the same row.
        Fixture::msgs().answerFile(person);
        f.SpeedButton3->click();
        f.SpeedButton4->click();
        QCOMPARE(Fixture::msgs().last(), QString("info: Foto Nikah berhasil di-ubah"));
        QCOMPARE(Fixture::scalar("select count(*) from foto_default").toInt(), 1);
        QCOMPARE(Fixture::scalar("select foto_nikah from foto_default").toByteArray(), fileBytes(person));
    }

    // Starting with the person picture, that save is the insert and foto_nikah stays null.
    void fotoPersonFirst() {
        QTemporaryDir dir;
        const QString person = writeJpeg(dir, "orang.jpg", Qt::green);
        TFFotoDefault f(&Fixture::dm());
        f.activate();
        Fixture::msgs().answerFile(person);
        f.SpeedButton1->click();
        f.SpeedButton2->click();
        QCOMPARE(Fixture::msgs().all(), (QStringList{"openfile: Upload", "info: Foto berhasil di-input"}));
        QCOMPARE(Fixture::rows("select foto_nikah is null from foto_default"), (QList<QVariantList>{{1}}));
        // The couple panel shows nothing for the empty column.
        QVERIFY(f.Image2->isEmpty());
        QVERIFY(!f.Image1->isEmpty());
    }

    // A file that is not a readable JPEG is refused and nothing is stored;
    // "Simpan" with an empty panel stores nothing either.
    void fotoRefusesWhatIsNoJpeg() {
        QTemporaryDir dir;
        const QString fake = dir.filePath("palsu.jpg");
        QFile f1(fake);
        QVERIFY(f1.open(QIODevice::WriteOnly));
        // The file opens like a JPEG but cannot be read as a picture.
        f1.write("\xFF\xD8 this is not a picture");
        f1.close();
        TFFotoDefault f(&Fixture::dm());
        f.activate();
        Fixture::msgs().answerFile(fake);
        f.SpeedButton1->click();
        // The refused upload leaves the panel empty, so saving it gives kNoPicture and nothing is
        // stored.
        QVERIFY(f.Image1->isEmpty());
        f.SpeedButton2->click();
        QCOMPARE(Fixture::msgs().all(),
                 (QStringList{"openfile: Upload", QString("error: ") + TPhotoBox::kNotJpegMessage,
                              QString("error: ") + TFFotoDefault::kNoPicture}));
        QCOMPARE(Fixture::scalar("select count(*) from foto_default").toInt(), 0);

        // Over a stored picture, a refused upload leaves the stored one in place.
        const QString good = writeJpeg(dir, "baik.jpg", Qt::red);
        Fixture::msgs().answerFile(good);
        f.SpeedButton3->click();
        f.SpeedButton4->click();
        Fixture::msgs().answerFile(fake);
        f.SpeedButton3->click();
        QCOMPARE(f.Image2->bytes(), fileBytes(good));
        // A cancelled dialog changes nothing and says nothing more.
        Fixture::msgs().clear();
        // No file answer is queued this time, which is what makes the dialog come back cancelled.
        f.SpeedButton3->click();
        QCOMPARE(Fixture::msgs().all(), QStringList{"openfile: Upload"});
        QCOMPARE(f.Image2->bytes(), fileBytes(good));
    }
};

QTEST_MAIN(ProfileTest)
#include "profile.moc"
