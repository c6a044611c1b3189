// The officer pickers: each picker's status filter, every registered caller
// request filled as its caller expects, the practice-student picker staying
// open, the council picker's hand-over to the PIN check, and the worship
// validation rules built on them.
#include <QCheckBox>
#include <QTest>
#include <memory>

#include "officers.h"
#include "officers/councilstore.h"

namespace {

// Opens `picker` for `key` with a line edit per slot, types `typed`, presses
// "Pilih" and returns what each slot received (and whether a choice was made).
struct Outcome {
    // True when open reported that a choice was made.
    bool chosen = false;
    // Maps each slot name to the text its line edit holds after open returns.
    QHash<QString, QString> filled;
    // The first grid column, captured after typing but before Pilih is pressed.
    QStringList listed;
};

Outcome choose(TFCariOfficer &picker, const QString &key, const QString &typed, bool pressClose = false) {
    // edits owns the line edits and fields holds raw pointers into them, so edits must outlive the
    // read-back below.
    std::vector<std::unique_ptr<QLineEdit>> edits;
    TFCariOfficer::Fields fields;
    for (const auto &slot : picker.contextFor(key).fills) {
        edits.push_back(std::make_unique<QLineEdit>());
        // The preset lets a test tell a slot the picker skipped from one it emptied.
        edits.back()->setText("untouched");
        fields.append({slot.first, edits.back().get()});
    }
    Outcome out;
    onModal(picker.objectName(), [&](TScreen *) {
        QTest::keyClicks(picker.Edit1, typed);  // replaces the selected prompt
        // Read while the dialog is still open, so it shows the filtered list that Pilih chooses
        // from.
        out.listed = listedColumn(picker, 0);
        picker.BitBtn1->click();
        // The student picker stays open after a choice, so Close has to be pressed to end the
        // modal.
        if (pressClose) picker.BitBtn2->click();
    });
    // open shows the picker, which runs the handler above; its result becomes chosen.
    out.chosen = picker.open(key, fields);
    // fields and edits were appended in step, so index i pairs each slot name with its own edit.
    for (int i = 0; i < fields.size(); ++i) out.filled.insert(fields[i].first, edits[i]->text());
    return out;
}

}  // namespace

class Pickers : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        Fixture::fresh();
        // The church row supplies the Nama Gereja slot for the pastor's Sunday request.
        Fixture::exec("insert into gereja(nama_gereja,alamat)values('GEREJA ZEBULON','JL. SAMUDRA 1')");
        addPerson("NJ-10000.10000", "YOSUA LUBIS", "Pria", 4);
        addPerson("NJ-10000.10001", "YOHANA LUBIS", "Wanita", 5);
        addPerson("NJ-10000.10002", "YONATAN LUBIS", "Pria", 6);
        // Two active council rows and one ended one. Each officer table below also mixes statuses,
        // so every status filter has rows to leave out.
        addCouncil("MJ-10000-1", "NJ-10000.10000", "Aktif", "Pnt");
        addCouncil("MJ-10001-2", "NJ-10000.10001", "Aktif", "Dkn");
        addCouncil("MJ-10002-1", "NJ-10000.10002", "Selesai", "Pnt");
        addOfficer("pendeta", "P-1", "PDT. YOEL", "Aktif");
        addOfficer("pendeta", "P-2", "PDT. YOKTAN", "Mutasi");
        addOfficer("pendeta", "P-3", "PDT. YOAS", "Emeritus");
        addOfficer("vikaris", "V-1", "VIK. YORAM", "Aktif");
        addOfficer("vikaris", "V-2", "VIK. YOSAFAT", "Peneguhan");
        addOfficer("vikaris", "V-3", "VIK. YOTAM", "Mutasi");
        addOfficer("mhs_praktek", "S-1", "MHS. YOB", "Aktif");
        addOfficer("mhs_praktek", "S-2", "MHS. YOEL", "Selesai");
    }

    void statusFilters_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        const int council = int(OfficerKind::Council);
        // Each row names a picker kind, a caller request, the text typed, and the sorted numbers
        // the list must then show.
        QTest::newRow("council, worship") << council << "FIbadahMinggu.SpeedButton3" << "yo"
                                          << QStringList{"MJ-10000-1", "MJ-10001-2"};
        QTest::newRow("council, board") << council << "FPhmj.SpeedButton1" << "LUB"
                                        << QStringList{"MJ-10000-1", "MJ-10001-2"};
        QTest::newRow("council, groups") << council << "FGroupMajelis.SpeedButton1" << "LUB"
                                         << QStringList{"MJ-10000-1", "MJ-10001-2"};
        // YONATAN's only council row is Selesai, so nothing is listed.
        QTest::newRow("council, ended never") << council << "FIbadahSektor.SpeedButton2" << "YONATAN"
                                              << QStringList{};
        QTest::newRow("council, anywhere in the name") << council << "FIbadahSyukur.SpeedButton2" << "HANA"
                                                       << QStringList{"MJ-10001-2"};
        QTest::newRow("pastor, active only") << int(OfficerKind::Pastor) << "FIbadahMinggu.SpeedButton4" << "PDT"
                                             << QStringList{"P-1"};
        QTest::newRow("vicar, active and confirmed")
            << int(OfficerKind::Vicar) << "FIbadahPelkat.SpeedButton2" << "VIK" << QStringList{"V-1", "V-2"};
        QTest::newRow("student, every status") << int(OfficerKind::Student) << "FPeminjamanBarang.SpeedButton1"
                                               << "MHS" << QStringList{"S-1", "S-2"};
        // Nothing is typed, and the list at the prompt is expected to be empty.
        QTest::newRow("the prompt finds nobody") << int(OfficerKind::Pastor) << "FIbadahSyukur.SpeedButton1" << ""
                                                 << QStringList{};
    }
    void statusFilters() {
        QFETCH(int, kind);
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        OfficerPickers p;
        TFCariOfficer &picker = p.of(OfficerKind(kind));
        // The non-empty preset lets the later isEmpty check prove the handler ran and saw an empty
        // list on opening.
        QStringList atOpening{"not shown"};
        onModal(picker.objectName(), [&](TScreen *) {
            atOpening = listedColumn(picker, 0);
            QCOMPARE(picker.Edit1->selectedText(), picker.Edit1->text());  // the first key replaces the prompt
            if (!typed.isEmpty()) QTest::keyClicks(picker.Edit1, typed);
            QCOMPARE(listedColumn(picker, 0), expected);
            // Pressing Close ends the modal without a choice, so no slot should change.
            picker.BitBtn2->click();
        });
        std::vector<std::unique_ptr<QLineEdit>> edits;
        TFCariOfficer::Fields fields;
        for (const auto &slot : picker.contextFor(key).fills) {
            edits.push_back(std::make_unique<QLineEdit>("untouched"));
            fields.append({slot.first, edits.back().get()});
        }
        QVERIFY(!picker.open(key, fields));  // "Close" copies nothing
        QVERIFY(atOpening.isEmpty());
        for (const auto &e : edits) QCOMPARE(e->text(), QString("untouched"));
        // After closing, the picker keeps no record of the request.
        QVERIFY(picker.request().isEmpty());
    }

    // Every request of every picker fills each of its caller's fields with
    // the chosen officer (the lending request empties the sector).
    void everyRequestFills() {
        OfficerPickers p;
        const struct {
            OfficerKind kind;
            const char *typed, *number, *name;
        } pickers[] = {{OfficerKind::Council, "YOSUA", "MJ-10000-1", "YOSUA LUBIS"},
                       {OfficerKind::Pastor, "YOEL", "P-1", "PDT. YOEL"},
                       {OfficerKind::Vicar, "YORAM", "V-1", "VIK. YORAM"},
                       {OfficerKind::Student, "YOB", "S-1", "MHS. YOB"}};
        // MJ-10000-1 gets a known PIN, and the validation handler answers with it, in case a
        // council request hands over to the PIN dialog after the choice.
        CouncilStore::setPin(Fixture::dm(), "MJ-10000-1", "11111");
        onModal("FValidasiIbadah", [&](TScreen *) {
            p.FValidasiIbadah.Edit1->setText("11111");
            p.FValidasiIbadah.Button1->click();
        });
        int requests = 0;
        for (const auto &k : pickers) {
            TFCariOfficer &picker = p.of(k.kind);
            for (const QString &key : picker.contextKeys()) {
                // Students need pressClose, since their picker does not close on a choice.
                const Outcome o = choose(picker, key, k.typed, k.kind == OfficerKind::Student);
                QVERIFY2(o.chosen, qPrintable(key));
                for (auto it = o.filled.cbegin(); it != o.filled.cend(); ++it) {
                    const QString what = picker.objectName() + " " + key + " " + it.key() + ": " + it.value();
                    // The SekPel slot must come back empty; every other slot must be non-empty and
                    // changed from its preset.
                    if (it.key() == "SekPel")
                        QVERIFY2(it.value().isEmpty(), qPrintable(what));
                    else
                        QVERIFY2(!it.value().isEmpty() && it.value() != "untouched", qPrintable(what));
                }
                // Counts every registered request across the four pickers, so the total below
                // changes whenever one is added or removed.
                ++requests;
            }
        }
        // Every caller of the church's screens: 17 council, 8 pastor, 7 vicar, 7 student requests.
        QCOMPARE(requests, 39);
    }

    void whatEachRequestFills_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");  // slot=value, sorted
        const int council = int(OfficerKind::Council);
        QTest::newRow("sector liturgist in brackets")
            << council << "FIbadahSektor.SpeedButton2" << "YOSUA" << QStringList{"Liturgos=[MJ-10000-1]YOSUA LUBIS"};
        QTest::newRow("thanksgiving liturgist, number alone")
            << council << "FIbadahSyukur.SpeedButton2" << "YOSUA" << QStringList{"Liturgos=MJ-10000-1"};
        QTest::newRow("Sunday officer on duty")
            << council << "FIbadahMinggu.SpeedButton3" << "YOHANA" << QStringList{"NIMP=MJ-10001-2", "Nama=YOHANA LUBIS"};
        // The slots come back sorted by name. Photo is recorded with an empty value because the
        // test blanks it.
        QTest::newRow("board editor")
            << council << "FPhmj.SpeedButton1" << "YOHANA"
            << QStringList{"Jabatan=Dkn", "Nama Majelis=YOHANA LUBIS", "Nomor Induk Majelis Periode (NIMP)=MJ-10001-2",
                           "Periode=2022-2027", "Photo=", "Status=Aktif"};
        // Born 15 June 1980, today 16 December 2026.
        QTest::newRow("council groups")
            << council << "FGroupMajelis.SpeedButton1" << "YOSUA"
            << QStringList{"Jabatan=Pnt", "Nama Majelis=YOSUA LUBIS", "Nomor Induk Majelis (NIM)=MJ-10000-1", "Photo=",
                           "Sektor Pelayanan=4", "Sex=Pria", "Umur=46"};
        // GEREJA ZEBULON is the church row inserted in init.
        QTest::newRow("pastor preaching on Sunday names the church")
            << int(OfficerKind::Pastor) << "FIbadahMinggu.SpeedButton4" << "YOEL"
            << QStringList{"Nama Gereja=GEREJA ZEBULON", "Nama Pelayan Firman=PDT. YOEL", "No.Induk=P-1"};
        QTest::newRow("vicar preaching on Sunday")
            << int(OfficerKind::Vicar) << "FIbadahMinggu.SpeedButton4" << "YOSAFAT"
            << QStringList{"Nama Pelayan Firman=VIK. YOSAFAT", "No.Induk=V-2"};
        QTest::newRow("pastor hosting a sector service")
            << int(OfficerKind::Pastor) << "FIbadahSektor.SpeedButton1" << "YOEL"
            << QStringList{"NIP/NIJ=P-1", "Nama=PDT. YOEL"};
        // YOEL finds S-2, whose status is Selesai, because the student picker lists every status;
        // PDT. YOEL sits in another table.
        QTest::newRow("student borrowing")
            << int(OfficerKind::Student) << "FPeminjamanBarang.SpeedButton1" << "YOEL"
            << QStringList{"Nama=MHS. YOEL", "No.Induk=S-2", "SekPel="};
    }
    void whatEachRequestFills() {
        QFETCH(int, kind);
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        OfficerPickers p;
        TFCariOfficer &picker = p.of(OfficerKind(kind));
        // Photos are shown in photo boxes; a line edit stands in for them here.
        const Outcome o = choose(picker, key, typed, OfficerKind(kind) == OfficerKind::Student);
        QVERIFY(o.chosen);
        QStringList got;
        for (auto it = o.filled.cbegin(); it != o.filled.cend(); ++it)
            got << it.key() + "=" + (it.key() == "Photo" ? QString() : it.value());
        got.sort();
        QCOMPARE(got, expected);
    }

    // The photo slots receive the council row's photo, not the member's.
    void photosComeFromTheCouncilRow() {
        OfficerPickers p;
        for (const char *key : {"FPhmj.SpeedButton1", "FGroupMajelis.SpeedButton1"}) {
            TPhotoBox photo;
            TFCariOfficer::Fields fields;
            std::vector<std::unique_ptr<QLineEdit>> edits;
            for (const auto &slot : p.FCariNIMP.contextFor(key).fills) {
                // The Photo slot gets a real TPhotoBox and every other slot a line edit.
                if (slot.first == "Photo") {
                    fields.append({slot.first, &photo});
                    continue;
                }
                edits.push_back(std::make_unique<QLineEdit>());
                fields.append({slot.first, edits.back().get()});
            }
            onModal("FCariNIMP", [&](TScreen *) {
                QTest::keyClicks(p.FCariNIMP.Edit1, "YOSUA");
                p.FCariNIMP.BitBtn1->click();
            });
            QVERIFY(p.FCariNIMP.open(key, fields));
            // Red is the council row's photo from addCouncil; the member's photo from addPerson
            // would be green.
            QCOMPARE(photo.bytes(), jpeg(Qt::red));
        }
    }

    void emptyListAndBadRequests() {
        OfficerPickers p;
        // The board editor refuses an empty choice and the picker stays open.
        QLineEdit a, b, c, d, e, f;
        bool stillOpen = false;
        onModal("FCariNIMP", [&](TScreen *s) {
            QTest::keyClicks(p.FCariNIMP.Edit1, "NOBODY");
            p.FCariNIMP.BitBtn1->click();
            // A result of 0 together with the no-data message shows that the board request refused
            // the empty choice and kept the dialog open.
            stillOpen = s->result() == 0 && Fixture::msgs().last() == "error: Maaf...Tidak ada data yang dicari";
            p.FCariNIMP.BitBtn2->click();
        });
        int resets = 0;
        QVERIFY(!p.FCariNIMP.open("FPhmj.SpeedButton1",
                                  {{"Nomor Induk Majelis Periode (NIMP)", &a}, {"Nama Majelis", &b}, {"Jabatan", &c},
                                   {"Periode", &d}, {"Status", &e}, {"Photo", &f}},
                                  {[&] { ++resets; }, {}}));
        QVERIFY(stillOpen);
        QCOMPARE(resets, 0);
        // Other requests receive empty values.
        a.setText("x");
        b.setText("y");
        onModal("FCariNIP", [&](TScreen *) {
            QTest::keyClicks(p.FCariNIP.Edit1, "NOBODY");
            p.FCariNIP.BitBtn1->click();
        });
        // The pelkat request accepts the empty choice: open returns true and clears both fields.
        QVERIFY(p.FCariNIP.open("FIbadahPelkat.SpeedButton2", {{"No.Induk", &a}, {"Nama", &b}}));
        QVERIFY(a.text().isEmpty() && b.text().isEmpty());
        // A request nobody registered, or fields that do not match it.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, p.FCariNIV.open("FNowhere.SpeedButton1", {{"Nama", &a}}));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 p.FCariNIV.open("FIbadahPelkat.SpeedButton2", {{"Nama", &a}}));
        // Registering a context built with an empty list is rejected the same way.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 p.FCariNIMP.registerContext(TOfficerContext{"FX.SpeedButton1", {}}));
    }

    void studentPickerStaysOpen() {
        OfficerPickers p;
        QLineEdit number, name;
        QString numberWhileOpen;
        bool openAfterChoice = false;
        onModal("FCariNIMPraktek", [&](TScreen *s) {
            QTest::keyClicks(p.FCariNIMPraktek.Edit1, "YOB");
            p.FCariNIMPraktek.BitBtn1->click();
            // Read inside the handler, so S-1 proves the fields are filled while the dialog is
            // still open.
            numberWhileOpen = number.text();
            // The request stays set while the dialog is open after the choice.
            openAfterChoice = s->result() == 0 && p.FCariNIMPraktek.request() == "FIbadahSyukur.SpeedButton5";
            p.FCariNIMPraktek.BitBtn2->click();
        });
        QVERIFY(p.FCariNIMPraktek.open("FIbadahSyukur.SpeedButton5", {{"No.Induk", &number}, {"Nama", &name}}));
        QCOMPARE(numberWhileOpen, QString("S-1"));
        QVERIFY(openAfterChoice);
        QCOMPARE(name.text(), QString("MHS. YOB"));
        // Closing clears the request.
        QVERIFY(p.FCariNIMPraktek.request().isEmpty());
        // A request served earlier does not linger: the council picker fills
        // the officer on duty, not the preacher.
        QLineEdit nimp, nimpName;
        onModal("FCariNIMP", [&](TScreen *) {
            QTest::keyClicks(p.FCariNIMP.Edit1, "YOSUA");
            p.FCariNIMP.BitBtn1->click();
        });
        QVERIFY(p.FCariNIMP.open("FIbadahMinggu.SpeedButton3", {{"NIMP", &nimp}, {"Nama", &nimpName}}));
        QCOMPARE(nimp.text(), QString("MJ-10000-1"));
        // The student's earlier field still reads S-1: the council choice wrote only to its own
        // two fields.
        QCOMPARE(number.text(), QString("S-1"));
    }

    // "Validasi P5" then "Validasi P1": the order, the picker, the PIN of the
    // chosen member; a wrong PIN leaves the picker open and the field empty.
    void validationOrderAndPin() {
        OfficerPickers p;
        // Each member gets a distinct PIN, so a PIN typed for the wrong person fails.
        CouncilStore::setPin(Fixture::dm(), "MJ-10000-1", "13579");
        CouncilStore::setPin(Fixture::dm(), "MJ-10001-2", "02468");
        QLineEdit p5, p1;
        // P1 first is refused before any picker opens.
        QVERIFY(!p.FValidasi.validate(Worship::HariRaya, Worship::P1, &p5, &p1));
        QCOMPARE(Fixture::msgs().last(), QString("error: Maaf...Yang Validasi terlebih dahulu adalah P5"));
        QVERIFY(Fixture::opened().isEmpty());

        // One PIN is taken per dialog shown: a wrong one first, then YOHANA's.
        QStringList pins = {"99999", "02468"};
        QStringList namesShown;
        onModal("FValidasiIbadah", [&](TScreen *) {
            namesShown << p.FValidasiIbadah.Label5->text();
            p.FValidasiIbadah.Edit1->setText(pins.takeFirst());
            p.FValidasiIbadah.Button1->click();
            if (p.FValidasiIbadah.result() == 0) p.FValidasiIbadah.Button2->click();  // gives up after one try
        });
        bool openAfterWrongPin = false;
        onModal("FCariNIMP", [&](TScreen *s) {
            QTest::keyClicks(p.FCariNIMP.Edit1, "YOHANA");
            // The wrong PIN cancels the dialog, so the picker stays open with p5 still empty.
            p.FCariNIMP.BitBtn1->click();  // wrong PIN, cancelled
            openAfterWrongPin = s->result() == 0 && p5.text().isEmpty();
            // The second Pilih shows the dialog again, this time answered with the right PIN.
            p.FCariNIMP.BitBtn1->click();  // right PIN
        });
        QVERIFY(p.FValidasi.validate(Worship::Minggu, Worship::P5, &p5, &p1));
        QVERIFY(openAfterWrongPin);
        // Both attempts show the office prefix and name from YOHANA's council row.
        QCOMPARE(namesShown, QStringList({"Dkn. YOHANA LUBIS", "Dkn. YOHANA LUBIS"}));
        QCOMPARE(p5.text(), QString("MJ-10001-2"));
        QVERIFY(p1.text().isEmpty());
        // A filled P5 maps to PartiallyChecked, while the still-empty P1 maps to Unchecked.
        QCOMPARE(Worship::checkState(p5.text()), int(Qt::PartiallyChecked));
        QCOMPARE(Worship::checkState(p1.text()), int(Qt::Unchecked));

        // Now P1 with YOSUA's PIN; P5 keeps the value it already has.
        pins = {"13579"};
        onModal("FCariNIMP", [&](TScreen *) {
            QTest::keyClicks(p.FCariNIMP.Edit1, "YOSUA");
            p.FCariNIMP.BitBtn1->click();
        });
        QVERIFY(p.FValidasi.validate(Worship::Minggu, Worship::P1, &p5, &p1));
        QCOMPARE(p1.text(), QString("MJ-10000-1"));
        QCOMPARE(p5.text(), QString("MJ-10001-2"));
        // Kinds validated through the member picker have no PIN step here.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, p.FValidasi.validate(Worship::Sektor, Worship::P5, &p5, &p1));
    }

    void openingValidatedRecords_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("pin");       // typed; empty: the dialog must not show
        QTest::addColumn<QString>("nameShown");
        QTest::addColumn<bool>("opens");
        // An empty value opens without a PIN dialog.
        QTest::newRow("Sunday, not final") << int(Worship::Minggu) << "" << "" << "" << true;
        QTest::newRow("Sunday, P1's PIN") << int(Worship::Minggu) << "MJ-10000-1" << "13579" << "Pnt. YOSUA LUBIS"
                                          << true;
        QTest::newRow("holiday, wrong PIN") << int(Worship::HariRaya) << "MJ-10000-1" << "00000"
                                            << "Pnt. YOSUA LUBIS" << false;
        // For a sector service the value is a member number, and the name shown comes from that
        // member's council row.
        QTest::newRow("sector, coordinator's council row")
            << int(Worship::Sektor) << "NJ-10000.10001" << "02468" << "Dkn. YOHANA LUBIS" << true;
        // With no council row, the dialog still appears with an empty name and the record stays
        // closed.
        QTest::newRow("sector, coordinator without council row")
            << int(Worship::Sektor) << "NJ-10000.99999" << "02468" << "" << false;
        // Category and thanksgiving records open with no PIN step.
        QTest::newRow("category, free") << int(Worship::Pelkat) << "NJ-10000.10001" << "" << "" << true;
        QTest::newRow("thanksgiving, free") << int(Worship::Syukur) << "NJ-10000.10001" << "" << "" << true;
    }
    void openingValidatedRecords() {
        QFETCH(int, kind);
        QFETCH(QString, value);
        QFETCH(QString, pin);
        QFETCH(QString, nameShown);
        QFETCH(bool, opens);
        OfficerPickers p;
        CouncilStore::setPin(Fixture::dm(), "MJ-10000-1", "13579");
        CouncilStore::setPin(Fixture::dm(), "MJ-10001-2", "02468");
        // The sentinel stays as is when the dialog never appears.
        QString shown = "not shown";
        onModal("FValidasiIbadah", [&](TScreen *) {
            shown = p.FValidasiIbadah.Label5->text();
            p.FValidasiIbadah.Edit1->setText(pin);
            p.FValidasiIbadah.Button1->click();
            // After a failed PIN, Button2 closes the dialog so mayOpen can return.
            if (p.FValidasiIbadah.result() == 0) p.FValidasiIbadah.Button2->click();
        });
        QCOMPARE(p.FValidasi.mayOpen(Worship::Kind(kind), value), opens);
        QCOMPARE(shown, pin.isEmpty() ? QString("not shown") : nameShown);
    }

    void formCaptions() {
        // An empty value gives the DRAFT caption and a council number the REALISASI one.
        QCOMPARE(Worship::formCaption(""), QString("Form : DRAFT Ibadah"));
        QCOMPARE(Worship::formCaption("MJ-10000-1"), QString("Form : REALISASI Ibadah"));
    }
};

// QTEST_MAIN supplies main() and runs every private slot as a test. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(Pickers)
#include "pickers.moc"
