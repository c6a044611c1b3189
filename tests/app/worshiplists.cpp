// The Sunday, church-holiday and category worship editors as the program runs
// them, one after another with the main window open below and across a
// logout and login: each shows its own list, the workstation's list as it
// stands when the editor is shown, and saves exactly that; the church name
// the Sunday editor offers is the one stored when it is shown.
#include "program.h"
#include "worship/editor.h"

namespace {

// The officers the Sunday (or holiday) editor shows, as "position=nimp".
QStringList listed(TScreen *s) {
    QStringList out;
    const TQuery &q = static_cast<TFIbadah *>(s)->Officers.lines();
    for (int r = 0; r < q.recordCount(); ++r)
        out << q.value(r, "petugas").asString() + "=" + q.value(r, "nimp").asString();
    return out;
}

// Puts council member `nimp` on duty at `position` through the editor's line fields.
void duty(TScreen *s, const QString &position, const QString &nimp) {
    ctl<QComboBox>(s, "ComboBox3")->setCurrentText(position);
    ctl(s, "Edit18")->setText(nimp);
    click(s, "SpeedButton5");
}

QStringList storedOfficers(const QString &detail) {
    QStringList out;
    for (const QVariantList &r : Fixture::rows("select petugas,nimp from " + detail + " order by petugas"))
        out << r[0].toString() + "=" + r[1].toString();
    return out;
}

const QStringList kSunday{"P1=MJ-10000-1", "P2=MJ-10001-2"};

}  // namespace

class WorshipLists : public QObject {
    Q_OBJECT
    std::unique_ptr<Program> program;

    void sunday(const std::function<void(TScreen *)> &inside) {
        program->run(Cmd::IbadahMinggu, "FIbadahMinggu", inside);
    }
    void holiday(const std::function<void(TScreen *)> &inside) {
        program->run(Cmd::IbadahHariRaya, "FIbadahHariRayaGerejawi", inside);
    }

  private slots:
    void initTestCase() { program = std::make_unique<Program>(); }

    void init() {
        Program::arrange();
        addPerson("NJ-10000.10001", "YOHANA LUBIS", "Wanita", 5);
        addCouncil("MJ-10001-2", "NJ-10000.10001", "Aktif", "Dkn");
    }

    // Sunday officers entered and not saved are not the holiday editor's:
    // it shows none and refuses to save; the category editor opened and
    // closed in between leaves the Sunday list as it was, and the Sunday
    // save stores it.
    void eachEditorItsOwnList() {
        program->session([this] {
            sunday([](TScreen *s) {
                duty(s, "P1", "MJ-10000-1");
                duty(s, "P2", "MJ-10001-2");
                QCOMPARE(listed(s), kSunday);
            });
            holiday([](TScreen *s) {
                QCOMPARE(listed(s), QStringList());
                ctl(s, "Edit15")->setText("120");
                Fixture::msgs().clear();
                click(s, "BitBtn1");
                QCOMPARE(Fixture::msgs().all(), QStringList{"error: Maaf...Petugas Pelayanan masih kosong"});
            });
            program->run(Cmd::IbadahPelkat, "FIbadahPelkat", [](TScreen *) {});
            sunday([](TScreen *s) {
                QCOMPARE(listed(s), kSunday);
                QCOMPARE(ctl<QTableView>(s, "DBGrid1")->model()->rowCount(), 2);
                Fixture::msgs().clear();
                click(s, "BitBtn1");
                QCOMPARE(Fixture::msgs().all(), QStringList{"info: Data Ibadah Minggu berhasil di-input"});
            });
        });
        QCOMPARE(storedOfficers("ibadah_minggu_detail"), kSunday);
        QCOMPARE(Fixture::scalar("select count(*) from ibadah_hariraya_gerejawi").toInt(), 0);
        QCOMPARE(storedOfficers("ibadah_hariraya_gerejawi_detail"), QStringList());
    }

    // A logout drops the workstation's lists: after the next login both
    // editors show the empty list that the workstation now has, and a save
    // stores only what was put on duty in the new session.
    void aLogoutInBetween() {
        program->session([this] {
            sunday([](TScreen *s) {
                duty(s, "P1", "MJ-10000-1");
                duty(s, "P2", "MJ-10001-2");
            });
            holiday([](TScreen *s) { duty(s, "P7", "MJ-10001-2"); });
        });
        program->session([this] {
            holiday([](TScreen *s) { QCOMPARE(listed(s), QStringList()); });
            sunday([](TScreen *s) {
                QCOMPARE(listed(s), QStringList());
                Fixture::msgs().clear();
                click(s, "BitBtn1");
                QCOMPARE(Fixture::msgs().all(), QStringList{"error: Maaf...Petugas Pelayanan masih kosong"});
                duty(s, "P3", "MJ-10000-1");
                click(s, "BitBtn1");
            });
        });
        QCOMPARE(storedOfficers("ibadah_minggu_detail"), QStringList{"P3=MJ-10000-1"});
    }

    // The church profile entered after the Sunday editor was first shown is
    // the one its next opening offers.
    void churchNameReadWhenShown() {
        program->session([this] {
            sunday([](TScreen *s) { QCOMPARE(ctl(s, "Edit5")->text(), QString()); });
            program->run(Cmd::SetupGereja, "FGereja", [](TScreen *s) {
                ctl(s, "Edit1")->setText("GEREJA ZEBULON");
                ctl(s, "Edit2")->setText("JL. SAMUDRA 1");
                click(s, "SpeedButton1");
            });
            sunday([](TScreen *s) {
                QCOMPARE(ctl(s, "Edit5")->text(), QString("GEREJA ZEBULON"));
                choose(s, "ComboBox2", "Eksternal");
                choose(s, "ComboBox2", "Pendeta");
                QCOMPARE(ctl(s, "Edit5")->text(), QString("GEREJA ZEBULON"));
            });
        });
    }
};

QTEST_MAIN(WorshipLists)
#include "worshiplists.moc"
