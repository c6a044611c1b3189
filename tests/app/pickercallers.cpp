// Every caller of every officer picker, from the screens themselves as the
// program builds them: each screen chosen from the menu with the main window
// open below, each preacher (host, borrower) kind chosen in its drop-down, its
// "..." pressed, an officer typed and chosen in the picker that opens, and the
// screen's own fields read back.
#include "officers/validasiibadah.h"
#include "program.h"

namespace {

// One row of the caller table: the menu command and the screen it must show, the drop-down and
// item that set the preacher kind, the button that opens the picker, the picker expected, and the
// field texts set before and read after the choice.
struct Caller {
    const char *name;
    Cmd cmd;
    const char *screen;
    const char *kindCombo;  // "" when the button serves one kind
    // The item chosen in kindCombo; empty for single-kind callers, so their row label ends in
    // "()".
    const char *kind;
    const char *button;
    const char *picker;  // the picker that must open
    QList<QPair<QString, QString>> preset;    // fields set before the pick
    QList<QPair<QString, QString>> expected;  // control -> text after the choice
};

// The officers the pickers list, and what each picker's search types.
QString typedFor(const QString &picker) {
    // Each search text matches the one seeded officer of that picker's kind; any other picker,
    // FCariNIMP among them, falls through to the council member added by Program::arrange.
    if (picker == "FCariNIP") return "YOEL";
    if (picker == "FCariNIV") return "YORAM";
    if (picker == "FCariNIMPraktek") return "YOB";
    return "YOSUA";
}

using Fields = QList<QPair<QString, QString>>;
// Each list holds one {number, name} pair; the pastor, vicar and student rows match what init
// inserts.
const Fields kPastor = {{"P-1", "PDT. YOEL"}}, kVicar = {{"V-1", "VIK. YORAM"}}, kStudent = {{"S-1", "MHS. YOB"}},
             kCouncil = {{"MJ-10000-1", "YOSUA LUBIS"}};

// Number and name into the two named controls.
Fields into(const char *number, const char *name, const Fields &who) {
    // Only the first pair of who is used: into("Edit21", "Edit4", kPastor) gives {{"Edit21",
    // "P-1"}, {"Edit4", "PDT. YOEL"}}.
    return {{number, who[0].first}, {name, who[0].second}};
}

QList<Caller> callers() {
    QList<Caller> out;
    const struct {
        const char *kind, *picker;
        Fields who;
    } kinds[] = {{"Pendeta", "FCariNIP", kPastor},
                 {"Vikaris", "FCariNIV", kVicar},
                 {"Mahasiswa Praktek", "FCariNIMPraktek", kStudent},
                 {"Majelis", "FCariNIMP", kCouncil}};
    // Sunday and church-holiday services: the preacher of each kind; only a
    // pastor chosen for a Sunday names the congregation's church.
    for (const auto &k : kinds) {
        const bool pastor = QString(k.kind) == "Pendeta";
        Fields sunday = into("Edit21", "Edit4", k.who);
        // The preset puts "GEREJA LAIN" in Edit5; only the pastor pick must replace it with the
        // church init stores, while the other kinds must leave it.
        sunday << QPair<QString, QString>{"Edit5", pastor ? "GEREJA ZEBULON" : "GEREJA LAIN"};
        out << Caller{"Sunday preacher", Cmd::IbadahMinggu, "FIbadahMinggu", "ComboBox2", k.kind, "SpeedButton4",
                      k.picker, {{"Edit5", "GEREJA LAIN"}}, sunday};
        // Unlike Sunday, the holiday screen keeps "GEREJA LAIN" for every kind, the pastor
        // included.
        Fields holiday = into("Edit21", "Edit4", k.who);
        holiday << QPair<QString, QString>{"Edit5", "GEREJA LAIN"};
        out << Caller{"holiday preacher", Cmd::IbadahHariRaya, "FIbadahHariRayaGerejawi", "ComboBox2", k.kind,
                      "SpeedButton4", k.picker, {{"Edit5", "GEREJA LAIN"}}, holiday};
        out << Caller{"sector preacher", Cmd::IbadahSektor, "FIbadahSektor", "ComboBox3", k.kind, "SpeedButton5",
                      k.picker, {}, into("Edit6", "Edit7", k.who)};
        out << Caller{"thanksgiving preacher", Cmd::IbadahSyukur, "FIbadahSyukur", "ComboBox3", k.kind, "SpeedButton5",
                      k.picker, {}, into("Edit6", "Edit7", k.who)};
        out << Caller{"category preacher", Cmd::IbadahPelkat, "FIbadahPelkat", "ComboBox3", k.kind, "SpeedButton2",
                      k.picker, {}, into("Edit7", "Edit8", k.who)};
        // True for every kind but "Majelis", so hosts and borrowers are checked for pastor, vicar
        // and student only.
        if (pastor || QString(k.kind) != "Majelis") {
            out << Caller{"thanksgiving host", Cmd::IbadahSyukur, "FIbadahSyukur", "ComboBox2", k.kind, "SpeedButton1",
                          k.picker, {}, into("Edit2", "Edit3", k.who)};
            Fields borrower = into("Edit3", "Edit4", k.who);
            // The borrower's Edit5, preset to "7", must read empty after the pick.
            borrower << QPair<QString, QString>{"Edit5", ""};
            out << Caller{"lending borrower", Cmd::PeminjamanBarang, "FPeminjamanBarang", "ComboBox2", k.kind,
                          "SpeedButton1", k.picker, {{"Edit5", "7"}}, borrower};
        }
    }
    // The sector host is checked with the pastor kind only.
    out << Caller{"sector host", Cmd::IbadahSektor, "FIbadahSektor", "ComboBox2", "Pendeta", "SpeedButton1",
                  "FCariNIP", {}, into("Edit2", "Edit3", kPastor)};
    // The council picker's other callers.
    for (const auto &[cmd, screen] : {std::pair{Cmd::IbadahMinggu, "FIbadahMinggu"},
                                      std::pair{Cmd::IbadahHariRaya, "FIbadahHariRayaGerejawi"}}) {
        // No drop-down here; the name lands in Label27, which textOf reads like a line edit.
        out << Caller{"officer on duty", cmd, screen, "", "", "SpeedButton3", "FCariNIMP", {},
                      into("Edit18", "Label27", kCouncil)};
        out << Caller{"validation P5", cmd, screen, "", "", "SpeedButton2", "FCariNIMP", {},
                      {{"Edit17", "MJ-10000-1"}}};
    }
    // The sector screen writes "[number]name" into one field, whereas the thanksgiving liturgist
    // and PKT get the number alone.
    out << Caller{"sector liturgist", Cmd::IbadahSektor, "FIbadahSektor", "", "", "SpeedButton2", "FCariNIMP", {},
                  {{"Edit8", "[MJ-10000-1]YOSUA LUBIS"}}};
    out << Caller{"sector PKT", Cmd::IbadahSektor, "FIbadahSektor", "", "", "SpeedButton3", "FCariNIMP", {},
                  {{"Edit9", "[MJ-10000-1]YOSUA LUBIS"}}};
    out << Caller{"thanksgiving liturgist", Cmd::IbadahSyukur, "FIbadahSyukur", "", "", "SpeedButton2", "FCariNIMP",
                  {}, {{"Edit8", "MJ-10000-1"}}};
    out << Caller{"thanksgiving PKT", Cmd::IbadahSyukur, "FIbadahSyukur", "", "", "SpeedButton3", "FCariNIMP", {},
                  {{"Edit9", "MJ-10000-1"}}};
    // Edit3 must show "Pnt", the position Program::arrange gives the council member.
    out << Caller{"board member", Cmd::Phmj, "FPhmj", "", "", "SpeedButton1", "FCariNIMP", {},
                  {{"Edit1", "MJ-10000-1"}, {"Edit2", "YOSUA LUBIS"}, {"Edit3", "Pnt"}}};
    out << Caller{"council group member", Cmd::GroupMajelis, "FGroupMajelis", "", "", "SpeedButton1", "FCariNIMP", {},
                  {{"Edit1", "MJ-10000-1"}, {"Edit2", "YOSUA LUBIS"}, {"Edit7", "Pnt"}}};
    out << Caller{"marriage pastor", Cmd::PendaftaranPerkawinan, "FDaftarKawin", "", "", "SpeedButton5", "FCariNIP",
                  {}, {{"Edit53", "PDT. YOEL"}}};
    return out;
}

QString textOf(QObject *screen, const QString &name) {
    QWidget *w = Fixture::find<QWidget>(screen, name);
    // Reading the "text" property serves line edits and labels alike.
    return w->property("text").toString();
}

}  // namespace

class PickerCallers : public QObject {
    Q_OBJECT
    std::unique_ptr<Program> program;

  private slots:
    // One Program serves every test function; init resets the database before each.
    void initTestCase() { program = std::make_unique<Program>(); }

    // The church row supplies the "GEREJA ZEBULON" the Sunday pastor pick expects, and the three
    // officers are the ones typedFor searches for.
    void init() {
        Program::arrange();
        Fixture::exec("insert into gereja(nama_gereja,alamat)values('GEREJA ZEBULON','JL. SAMUDRA 1')");
        addOfficer("pendeta", "P-1", "PDT. YOEL", "Aktif");
        addOfficer("vikaris", "V-1", "VIK. YORAM", "Aktif");
        addOfficer("mhs_praktek", "S-1", "MHS. YOB", "Aktif");
    }

    void everyCallerEveryKind() {
        // The whole table runs inside one login session, each caller through its own menu command.
        program->session([this] {
            for (const Caller &c : callers()) {
                const QString row = QStringLiteral("%1 (%2)").arg(c.name, c.kind);
                // Cleared per caller so the check after the run sees only this caller's messages.
                Fixture::msgs().clear();
                QString opened;
                // Registered before the screen runs, so it answers the picker when that opens;
                // opened stays empty if no such picker appears.
                onModal(c.picker, [&opened](TScreen *s) {
                    opened = s->objectName();
                    auto *p = static_cast<TFCariOfficer *>(s);
                    QTest::keyClicks(p->Edit1, typedFor(s->objectName()));
                    p->BitBtn1->click();
                    if (s->objectName() == "FCariNIMPraktek") p->BitBtn2->click();  // it stays open after a choice
                });
                // Answers any PIN dialog a pick raises with the council member's PIN set in
                // Program::arrange.
                onModal("FValidasiIbadah", [](TScreen *s) {
                    auto *pin = static_cast<TFValidasiIbadah *>(s);
                    pin->Edit1->setText("11111");
                    pin->Button1->click();
                });
                // The texts are read while the screen is still open, since run returns after it
                // closes.
                QHash<QString, QString> seen;
                program->run(c.cmd, c.screen, [&](TScreen *s) {
                    // An empty kindCombo means the button serves one kind and no item is chosen.
                    if (*c.kindCombo) choose(s, c.kindCombo, c.kind);
                    // Preset texts go in before the click so the expected values show whether the
                    // pick overwrote or cleared them.
                    for (const auto &[name, text] : c.preset) ctl(s, name)->setText(text);
                    click(s, c.button);
                    for (const auto &e : c.expected) seen.insert(e.first, textOf(s, e.first));
                });
                // Any message at all, error or info, fails the row.
                QVERIFY2(Fixture::msgs().all().isEmpty(), qPrintable(row + ": " + Fixture::msgs().all().join(" | ")));
                QVERIFY2(opened == c.picker, qPrintable(row + ": opened " + opened));
                for (const auto &[name, text] : c.expected)
                    QVERIFY2(seen.value(name) == text, qPrintable(row + " " + name + ": " + seen.value(name)));
            }
        });
    }
};

QTEST_MAIN(PickerCallers)
#include "pickercallers.moc"
