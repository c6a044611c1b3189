#pragma once
// The worship screens of one kind as the program builds them (editor and
// search screen on the officers' pickers and PIN check), and the council the
// worship tests arrange.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "core/scratch.h"
#include "officers/officers.h"
#include "register/carinij.h"
#include "worship/editor.h"
#include "worship/home.h"
#include "worship/homesearch.h"
#include "worship/pelkat.h"
#include "worship/pelkatsearch.h"
#include "worship/kinds.h"
#include "worship/search.h"
#include "worship/store.h"

struct WorshipUnderTest {
    explicit WorshipUnderTest(const Worship::Config &c, TDM &dm = Fixture::dm())
        : editor(&dm, c, {&p.FCariNIMP, &p.FCariNIP, &p.FCariNIV, &p.FCariNIMPraktek, &p.FValidasi}),
          search(&dm, c, &editor, &p.FValidasi) {
        editor.setSearch(&search);
    }
    OfficerPickers p;
    TFIbadah editor;
    TFCariIbadah search;

    // Puts a council member on duty at `position` through the editor's line fields.
    void duty(const QString &position, const QString &nimp) {
        editor.ComboBox3->setCurrentText(position);
        editor.Edit18->setText(nimp);
        editor.SpeedButton5->click();
    }
    // The shown officer list as "position=nimp/order" lines.
    QStringList listed() const {
        QStringList out;
        const TQuery &q = editor.Officers.lines();
        for (int r = 0; r < q.recordCount(); ++r)
            out << q.value(r, "petugas").asString() + "=" + q.value(r, "nimp").asString() + "/" +
                       q.value(r, "urut").asString();
        return out;
    }
};

// The sector or thanksgiving screens as the program builds them.
struct HomeUnderTest {
    explicit HomeUnderTest(const Worship::HomeConfig &c, TDM &dm = Fixture::dm())
        : member(&dm), editor(&dm, c, {&p.FCariNIMP, &p.FCariNIP, &p.FCariNIV, &p.FCariNIMPraktek, &p.FValidasi, &member}),
          search(&dm, c, &editor, &p.FValidasi) {
        editor.setSearch(&search);
    }
    OfficerPickers p;
    TFCariNIJ member;
    TFIbadahRumah editor;
    TFCariIbadahRumah search;
};

// The category screens on a workstation's data module.
struct PelkatUnderTest {
    explicit PelkatUnderTest(TDM &dm = Fixture::dm())
        : member(&dm), editor(&dm, {&p.FCariNIMP, &p.FCariNIP, &p.FCariNIV, &p.FCariNIMPraktek, &p.FValidasi, &member}),
          search(&dm, &editor) {
        editor.setSearch(&search);
    }
    OfficerPickers p;
    TFCariNIJ member;
    TFIbadahPelkat editor;
    TFCariIbadahPelkat search;
};

// Chooses the member named `name` in the member picker the next time it opens.
inline void pickMember(TFCariNIJ &picker, const QString &name) {
    onModal("FCariNIJ", [&picker, name](TScreen *) {
        QTest::keyClicks(picker.Edit1, name);
        picker.BitBtn1->click();
    });
}

// Double-clicks the first search row with `kode` (the screen freshly opened).
inline void chooseRowOf(TSearchScreen &search, const QString &kode) {
    search.activate();
    const TQuery &q = *search.DBGrid1->source();
    for (int r = q.recordCount() - 1; r >= 0; --r)
        if (q.value(r, "kode").asString() == kode) search.DBGrid1->selectRow(r);
    search.DBGrid1DblClick();
}

// Three active council members with PINs; one member without a council row.
inline void arrangeCouncil() {
    addPerson("NJ-10000.10000", "YOSUA LUBIS", "Pria", 4);
    addPerson("NJ-10000.10001", "YOHANA LUBIS", "Wanita", 5);
    addPerson("NJ-10000.10002", "YONATAN LUBIS", "Pria", 6);
    addCouncil("MJ-10000-1", "NJ-10000.10000", "Aktif", "Pnt");
    addCouncil("MJ-10001-2", "NJ-10000.10001", "Aktif", "Dkn");
    addCouncil("MJ-10002-1", "NJ-10000.10002", "Aktif", "Pnt");
    CouncilStore::setPin(Fixture::dm(), "MJ-10000-1", "11111");
    CouncilStore::setPin(Fixture::dm(), "MJ-10001-2", "22222");
    Fixture::exec("insert into gereja(nama_gereja,alamat)values('JEMAAT SAROA','Jl. Bukit 1')");
    QVERIFY(Scratch::create(Fixture::dm()));
}

// A stored record without the editor: header values as the editor writes them.
inline WorshipStore::Record record(const Worship::Config &c, QList<WorshipStore::Officer> officers = {
                                                                 {"P1", "MJ-10000-1", 1}}) {
    WorshipStore::Record r;
    for (const QString &col : WorshipStore::columns(c)) r.values.insert(col, QString());
    r.values["tgl"] = QDate(2026, 12, 13);
    r.values["jam"] = "07:00";
    r.values["tempat"] = "SRO";
    r.values[c.titleColumn] = c.titleItems.isEmpty() ? QString("KASIH") : c.titleItems.value(2);
    r.values[c.kindColumn] = "Pendeta";
    r.values["nama_pf"] = "PDT. ANA";
    for (const char *n : {"kantong_rutin", "kantong_pembangunan", "persepuluhan", "syukur", "rvs", "jml_jemaat"})
        r.values[n] = 0;
    if (c.otherBags) r.values["kantong_lainlain"] = 0;
    r.officers = officers;
    return r;
}
