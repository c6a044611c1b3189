// The member picker reads through the index of name pieces: for a table of
// typed texts (pieces inside words, several words, one or two characters,
// accents and case, the wildcards of `like`, a text that matches nobody) it
// lists exactly the rows the name list gives when read straight: the same
// members, in the list's order (sector, name, row), cut at the same limit,
// whether the text's pieces are held by many names or by few, for members the
// program wrote, renamed and deleted and for names written past the index.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/nameindex.h"
#include "core/query.h"
#include "register/members.h"
#include "screens.h"

namespace {

// The rows of `q` as "nij name sector" lines, in their order.
QStringList rowsOf(const TQuery &q) {
    QStringList out;
    for (int r = 0; r < q.recordCount(); ++r)
        out << q.value(r, "nij").asString() + ' ' + q.value(r, "nama_gabung").asString() + ' ' +
                   q.value(r, "sekpel").asString();
    return out;
}

// The name list read straight, in its order, for the same condition.
QStringList straight(const QStringList &filter, const QString &typed, int limit, const QString &sector = {}) {
    TQuery &q = Fixture::dm().QTemp;
    q.clear();
    q.add("select nij,nama_gabung,sekpel from detail_kk");
    for (const QString &line : filter) q.add(line);
    q.add(QStringLiteral("order by sekpel,nama_gabung,id limit %1").arg(limit));
    q.param("ng").setText('%' + typed + '%');
    q.param("sh").setText("Hidup");
    if (q.paramNames().contains("ba")) q.param("ba").setText("BELUM");
    if (q.paramNames().contains("se")) q.param("se").setText(sector);
    q.open();
    return rowsOf(q);
}

const QStringList kBaptism = {"where nama_gabung like :ng", "and baptis=:ba and sts_hidup=:sh"};
const QStringList kSector = {"where nama_gabung like :ng and sekpel=:se", "and sts_hidup=:sh"};

int seq = 10000;
QString add(const QString &name, int sector = 1, const QString &status = "Hidup", const QString &baptis = "SUDAH") {
    const QString nij = QStringLiteral("NJ-10000.%1").arg(seq++);
    addMember("NK-10000", nij, name, status, "Anak", sector, baptis);
    return nij;
}

}  // namespace

class NameIndexTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        Fixture::fresh();
        seq = 10000;
        addHousehold("NK-10000", "MARIA SIREGAR");
        // More names than a rare piece may have hold "MARTHA" and "GULTOM", in
        // every sector, baptised or not.
        TQuery &q = Fixture::dm().Q1;
        q.clear();
        QStringList rows;
        for (int i = 0; i < NameIndex::kRare + 40; ++i)
            rows << QStringLiteral("('NK-10000','NJ-10001.%1','MARTHA %2 GULTOM',%3,'%4','Hidup')")
                        .arg(10000 + i)
                        .arg(i % 37)
                        .arg(i % 10 + 1)
                        .arg(i % 3 ? "SUDAH" : "BELUM");
        q.add("insert into detail_kk(nik,nij,nama_gabung,sekpel,baptis,sts_hidup)values" + rows.join(','));
        q.execute();
        add("MARIA MAGDALENA SIREGAR", 2);
        add("AMARIA SITUMORANG", 1, "Hidup", "BELUM");
        add("MARIO PANJAITAN", 3);
        add("JOSÉ MANURUNG", 2);
        add("JOSE MANURUNG", 1, "Hidup", "BELUM");
        add("jose lumbantobing", 4);
        add("STRAẞE NAINGGOLAN", 1);
        add("ÅSA ÖBERG", 5);
        add("MAR\u00ADIA HUTAPEA", 1);  // a soft hyphen inside
        add("100% BENAR", 1);
        add("A_B SINAGA", 1);
        add("C\\D SIMANJUNTAK", 1);
        add("AN", 1);
        add("MARIA MENINGGAL", 1, "Meninggal");
        add("MARIA ATTESTASI", 2, "Attestasi");
        const QString longest = add("PANJANG", 1);
        Fixture::exec("update detail_kk set nama_gabung=:ng where nij=:ni",
                      {{"ng", QStringLiteral("ZZZZZZZZZ ").repeated(15) + QStringLiteral("ZZZZZZZZZY")},  // 160
                       {"ni", longest}});
        const QString noSector = add("MARIA TANPA SEKTOR", 1);
        Fixture::exec("update detail_kk set sekpel=NULL where nij=:ni", {{"ni", noSector}});
        NameIndex::fill(Fixture::dm().Q1);
    }

    // What the picker lists for each text equals the straight list, through
    // the picker as it runs (and at a small limit, where the order decides
    // which rows are cut).
    void listsWhatTheNameListGives_data() {
        QTest::addColumn<QString>("typed");
        for (const char *t : {"MAR", "MARTHA 1", "ARTHA 2 GUL", "GULTOM", "RTHA", "MARIA", "ARIA", "RIA MAG",
                              "MAGDALENA SIREGAR", "SIREGAR", "JOSE", "JOSÉ", "josé", "OSÉ M", "STRASSE", "STRAẞE",
                              "RAẞE", "ASA OBERG", "åsa", "MARIA HUTAPEA", "HUTAPEA", "QXZW", "MARIAQ", "ZZZZZZ", "ZZZ ZZZZZZZZZY", "ZZY",
                              "A", "MA", "AN", "Z", "ZY", "Q", "ÖB", "É", "Y ", "%", "100%", "0% B", "A_B", "_", "A_", "C\\D", "\\", "D S",
                              "ANG", " MA", "A  ", "   ", "TANPA", "MENINGGAL", "ATTESTASI"})
            QTest::newRow(t) << QString::fromUtf8(t);
    }
    void listsWhatTheNameListGives() {
        QFETCH(QString, typed);
        RegisterScreens s;
        TFCariNIJ::Context c;
        c.select = "select nij,nama_gabung,sekpel from detail_kk";
        s.FCariNIJ.registerContext("Test.Plain", c);
        c.filter = kBaptism;
        c.bind = [](TQuery &q) { q.param("ba").setText("BELUM"); };
        s.FCariNIJ.registerContext("Test.Baptism", c);
        c.filter = kSector;
        c.bind = [](TQuery &q) { q.param("se").setText("2"); };
        s.FCariNIJ.registerContext("Test.Sector", c);
        const QList<QPair<QString, QStringList>> contexts{
            {"Test.Plain", TFCariNIJ::kPlainFilter}, {"Test.Baptism", kBaptism}, {"Test.Sector", kSector}};
        for (const auto &[key, filter] : contexts) {
            onModal("FCariNIJ", [&](TScreen *) {
                s.FCariNIJ.Edit1->setText(typed);  // turned to capitals as typed
                const QString shown = s.FCariNIJ.Edit1->text();
                QCOMPARE(rowsOf(Fixture::dm().Q10), straight(filter, shown, TFCariNIJ::kListLimit, "2"));
            });
            s.FCariNIJ.open(key);
            if (QTest::currentTestFailed()) qWarning() << "context" << key;
        }
        for (int limit : {1, 7}) {
            TQuery &q = Fixture::dm().Q11;
            NameIndex::memberList(q, "select nij,nama_gabung,sekpel from detail_kk", TFCariNIJ::kPlainFilter, typed,
                                  limit);
            q.param("sh").setText("Hidup");
            q.open();
            QCOMPARE(rowsOf(q), straight(TFCariNIJ::kPlainFilter, typed, limit));
        }
    }

    // The program's own writes keep the pieces; names written past the index
    // are read whatever their pieces; a deleted member takes its pieces along.
    void writesKeepTheIndex() {
        TDM &dm = Fixture::dm();
        const QDate today(2026, 12, 16);
        const MemberStore::Numbers added = MemberStore::insert(dm, Fixture::memberValues("NK-10000", "YOHANA WATTIMENA"), today);
        QVERIFY(Fixture::scalar("select count(*) from nama_trigram g join detail_kk d on d.id=g.id where d.nij=:ni",
                                {{"ni", added.nij}})
                    .toInt() > 0);
        QVariantMap renamed = Fixture::memberValues("NK-10000", "YOHANES PATTIRADJAWANE");
        renamed.insert("ni", added.nij);
        QVERIFY(MemberStore::update(dm, renamed, -1));
        // Written past the index: a new member, and a renamed one.
        add("QUIRINUS ZEBUA", 6);
        Fixture::exec("update detail_kk set nama_gabung='XAVERIA LUMBANRAJA' where nama_gabung='MARIO PANJAITAN'");
        QCOMPARE(Fixture::scalar("select count(*) from detail_kk where nama_basi=1").toInt(), 2);
        const QStringList plain = TFCariNIJ::kPlainFilter;
        for (const char *typed : {"WATTIMENA", "PATTIRADJAWANE", "YOHANES", "ZEBUA", "QUIRINUS", "XAVERIA",
                                     "LUMBANRAJA", "PANJAITAN", "MARIO", "MAR"}) {
            NameIndex::memberList(dm.Q11, "select nij,nama_gabung,sekpel from detail_kk", plain, typed, 500);
            dm.Q11.param("sh").setText("Hidup");
            dm.Q11.open();
            QVERIFY2(rowsOf(dm.Q11) == straight(plain, typed, 500), typed);
        }
        QCOMPARE(straight(plain, "PATTIRADJAWANE", 500).size(), 1);
        QCOMPARE(straight(plain, "WATTIMENA", 500).size(), 0);

        // Catching up cuts the pieces of the names written past it.
        NameIndex::fill(dm.Q1);
        QCOMPARE(Fixture::scalar("select count(*) from detail_kk where nama_basi=1").toInt(), 0);
        NameIndex::memberList(dm.Q11, "select nij,nama_gabung,sekpel from detail_kk", plain, "XAVERIA", 500);
        dm.Q11.param("sh").setText("Hidup");
        dm.Q11.open();
        QCOMPARE(dm.Q11.recordCount(), 1);

        // Deleting a member, and then its household, takes the pieces along.
        const int id = Fixture::scalar("select id from detail_kk where nij=:ni", {{"ni", added.nij}}).toInt();
        RegisterScreens s;
        TFDetailJemaat &d = s.FDetailJemaat;
        d.showHousehold("NK-10000", "MARIA SIREGAR", "IBU", "", "", "1", {});
        d.activate();
        for (int r = 0; r < dm.Q3.recordCount(); ++r)
            if (dm.Q3.value(r, "nij").asString() == added.nij) d.DBGrid1->selectRow(r);
        QCOMPARE(dm.Q3.field("nij").asString(), added.nij);
        Fixture::msgs().answerConfirm(true);
        QTest::mouseClick(d.BitBtn3, Qt::LeftButton);
        QCOMPARE(Fixture::scalar("select count(*) from detail_kk where nij=:ni", {{"ni", added.nij}}).toInt(), 0);
        QCOMPARE(Fixture::scalar("select count(*) from nama_trigram where id=:id", {{"id", id}}).toInt(), 0);
        QVERIFY(Fixture::scalar("select count(*) from nama_trigram").toInt() > 0);
        TFCariWargaJemaat &c = s.FCariWargaJemaat;
        c.activate();
        c.DBGrid1->selectRow(0);
        Fixture::msgs().answerConfirm(true);
        QTest::mouseClick(c.BitBtn2, Qt::LeftButton);
        QCOMPARE(Fixture::scalar("select count(*) from detail_kk").toInt(), 0);
        QCOMPARE(Fixture::scalar("select count(*) from nama_trigram").toInt(), 0);
    }
};

QTEST_MAIN(NameIndexTest)
#include "nameindex.moc"
