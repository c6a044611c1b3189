// Large amounts come back into the fields that show them as plain digits and
// are stored again unchanged: every editor and work list whose stored number
// returns into a field (worship records and their category areas, dues
// payers, loan items), with the main window open below, a stored row found
// through the screen's search, brought back into its fields and saved as it
// stands.
#include "program.h"
#include "transfers/mpag.h"
#include "transfers/peminjaman.h"
#include "ui/grid.h"
#include "ui/search.h"
#include "worship/pelkat.h"

namespace {

// Describes one screen's round trip. screen, search and the two buttons are the object names that
// run, onModal and click look up; shown and stored list the places the amount must reappear.
struct Case {
    const char *name;
    Cmd cmd;
    const char *screen, *search, *searchButton, *saveButton;
    std::function<void(double)> store;   // a stored row with the amount
    const char *keyColumn, *key;         // the search row to choose
    std::function<void(TScreen *)> back;  // brings a line back into the fields (may be empty)
    QStringList shown;                   // fields that show the amount
    QStringList stored;                  // "select <columns> from ..." reading the amounts again
};

// Inserts one worship header whose attendance and every money column hold x, plus one detail line
// on the same kode. otherBags selects the Sunday column set (with kantong_lainlain, tema_kotbah
// and nip_pf) over the holiday set (judul_ibadah and sts_pf).
void worship(const QString &table, const QString &kode, double x, bool otherBags) {
    const QString bags = otherBags ? ",kantong_lainlain" : "";
    Fixture::exec("insert into " + table + "(kode,tgl,jam,tempat,ayat," + (otherBags ? "tema_kotbah,pf,nip_pf" : "judul_ibadah,sts_pf,pf") +
                      ",nama_pf,nama_gereja,jml_jemaat,kantong_rutin,kantong_pembangunan,persepuluhan,syukur,rvs" + bags +
                      ",keterangan,validasi_1,validasi_2,username)"
                      "values(:ko,'2026-12-13','07:00','SRO','YOH 1',:ti,'Pendeta','P-1','PDT. ANA','GEREJA',:x,:x,:x,:x,:x,:x" +
                      (otherBags ? ",:x" : "") + ",'','','','seed')",
                  {{"ko", kode}, {"ti", otherBags ? "KASIH" : "Tahun Baru"}, {"x", x}});
    Fixture::exec("insert into " + table + "_detail(kode,nimp,petugas,urut)values(:ko,'MJ-10000-1','P1',1)",
                  {{"ko", kode}});
}

// Inserts one home-worship row with kolekte, syukur and jml_jemaat set to x; sector selects
// tema_kotbah over judul_ibadah for the theme.
void home(const QString &table, const QString &kode, double x, bool sector) {
    Fixture::exec("insert into " + table + "(kode,tgl,jam,sekpel,tuan_rumah,nama_tuan_rumah,ayat," +
                      (sector ? "tema_kotbah" : "judul_ibadah") +
                      ",sts_pf,pf,nama_pf,liturgos,pkt,kolekte,syukur,jml_jemaat,keterangan,validasi,username)"
                      "values(:ko,'2026-12-13','19:00:00',2,'NIP-1','PDT. ANA','YOH 1','KASIH','Pendeta','P-1',"
                      "'PDT. ANA','MJ-10000-1','MJ-10000-1',:x,:x,:x,'','','seed')",
                  {{"ko", kode}, {"x", x}});
}

// Builds seven cases afresh on each call; the lambdas hold no state, so storing and running can
// each call it separately. areaSums joins the area line to its header on kode, so one query reads
// both the line's amounts and the header's totals.
QList<Case> cases() {
    const QString areaSums = "select d.kolekte,d.syukur,d.jml_jemaat,h.total_kolekte,h.total_syukur "
                             "from ibadah_pelkat h,ibadah_pelkat_detail d where h.kode=d.kode";
    return {
        {"Sunday worship", Cmd::IbadahMinggu, "FIbadahMinggu", "FCariIbadahMinggu", "BitBtn2", "BitBtn1",
         [](double x) { worship("ibadah_minggu", "IM-13122026-10000", x, true); }, "kode", "IM-13122026-10000", {},
         {"Edit10", "Edit11", "Edit12", "Edit13", "Edit14", "Edit22", "Edit15"},
         {"select kantong_rutin,kantong_pembangunan,persepuluhan,syukur,rvs,kantong_lainlain,jml_jemaat "
          "from ibadah_minggu"}},
        {"church-holiday worship", Cmd::IbadahHariRaya, "FIbadahHariRayaGerejawi", "FCariIbadahHariRayaGerejawi",
         "BitBtn2", "BitBtn1", [](double x) { worship("ibadah_hariraya_gerejawi", "IG-13122026-10000", x, false); },
         "kode", "IG-13122026-10000", {}, {"Edit10", "Edit11", "Edit12", "Edit13", "Edit14", "Edit15"},
         {"select kantong_rutin,kantong_pembangunan,persepuluhan,syukur,rvs,jml_jemaat from ibadah_hariraya_gerejawi"}},
        {"sector worship", Cmd::IbadahSektor, "FIbadahSektor", "FCariIbadahSektor", "BitBtn2", "BitBtn1",
         [](double x) { home("ibadah_sektor", "IS-13122026-10000", x, true); }, "kode", "IS-13122026-10000", {},
         {"Edit10", "Edit11", "Edit14"}, {"select kolekte,syukur,jml_jemaat from ibadah_sektor"}},
        {"thanksgiving worship", Cmd::IbadahSyukur, "FIbadahSyukur", "FCariIbadahSyukur", "BitBtn2", "BitBtn1",
         [](double x) { home("ibadah_syukur", "IY-13122026-10000", x, false); }, "kode", "IY-13122026-10000", {},
         {"Edit10", "Edit11", "Edit5"}, {"select kolekte,syukur,jml_jemaat from ibadah_syukur"}},
        {"category worship area", Cmd::IbadahPelkat, "FIbadahPelkat", "FCariIbadahPelkat", "BitBtn2", "BitBtn1",
         [](double x) {
             // The header totals are x as well, matching the single area line's kolekte and
             // syukur.
             Fixture::exec("insert into ibadah_pelkat(kode,tgl,jam,pelkat,validasi,total_kolekte,total_syukur,username)"
                           "values('IP-13122026-10000','2026-12-13','17:00:00','GP','',:x,:x,'seed')",
                           {{"x", x}});
             Fixture::exec("insert into ibadah_pelkat_detail(kode,wilayah,tempat,kelas,sts_tuan_rumah,tuan_rumah,"
                           "nama_tuan_rumah,ayat,sts_pf,pf,nama_pf,liturgos,nama_liturgos,pkt,nama_pkt,kolekte,syukur,"
                           "jml_jemaat,keterangan)values('IP-13122026-10000','Gabung','Gereja','GP','Pengurus',"
                           "'Pengurus','Pengurus','YOH 1','Pendeta','P-1','PDT. ANA','NJ-10000.10000','YOSUA LUBIS',"
                           "'NJ-10000.10000','YOSUA LUBIS',:x,:x,:x,'')",
                           {{"x", x}});
         },
         "kode", "IP-13122026-10000",
         [](TScreen *s) {
             // The area back into its fields (double click), then "Add" unchanged.
             static_cast<TFIbadahPelkat *>(s)->DBGrid1DblClick();
         },
         {"Edit11", "Edit12", "Edit15"}, {areaSums}},
        {"dues payer", Cmd::PembayaranMpuk, "FMPAG", "FCariMPAG", "SpeedButton6", "SpeedButton5",
         [](double x) {
             Fixture::exec("insert into mpag(no_kwitansi,periode,tgl_bayar,total_nominal,username,keterangan)"
                           "values('1000000/13122026/MPUK','2026-2026','2026-12-13',:x,'seed','')",
                           {{"x", x}});
             Fixture::exec("insert into mpag_detail(no_kwitansi,nij,nominal)"
                           "values('1000000/13122026/MPUK','NJ-10000.10000',:x)",
                           {{"x", x}});
         },
         "no_kwitansi", "1000000/13122026/MPUK",
         [](TScreen *s) { static_cast<TFMPAG *>(s)->DBGrid1DblClick(); }, {"Edit5"},
         {"select d.nominal,m.total_nominal from mpag m,mpag_detail d where m.no_kwitansi=d.no_kwitansi"}},
        {"loan item", Cmd::PeminjamanBarang, "FPeminjamanBarang", "FCariPeminjamanBarang", "SpeedButton6",
         "SpeedButton5",
         [](double x) {
             // The loan header carries no amount; the detail line's qty carries it.
             Fixture::exec("insert into pinjam_barang(no_blanko,tgl,sts_peminjam,nij,nama,keperluan,sekpel,sts_lengkap,"
                           "username)values('10000/13122026/PBA','2026-12-13','Jemaat','NJ-10000.10000',"
                           "'YOSUA LUBIS','PESTA',4,'Tidak','seed')");
             Fixture::exec("insert into pinjam_barang_detail(no_blanko,nama_barang,qty,sts_pinjam,kondisi_pinjam,"
                           "kondisi_kembali)values('10000/13122026/PBA','KURSI',:x,'PINJAM','BAIK','')",
                           {{"x", x}});
         },
         "no_blanko", "10000/13122026/PBA", [](TScreen *s) { static_cast<TFPeminjamanBarang *>(s)->DBGrid1DblClick(); },
         {"Edit8"}, {"select qty from pinjam_barang_detail"}},
    };
}

}  // namespace

class Amounts : public QObject {
    Q_OBJECT
    std::unique_ptr<Program> program;

  private slots:
    // One Program serves every test and every data row.
    void initTestCase() { program = std::make_unique<Program>(); }

    void init() { Program::arrange(); }
    // Resets the yes answer so it cannot carry into later tests.
    void cleanup() { Fixture::msgs().defaultConfirm = false; }

    void roundTrip_data() {
        QTest::addColumn<double>("amount");
        QTest::newRow("a million") << 1000000.0;
        QTest::newRow("over a billion") << 1234567890.0;
    }
    void roundTrip() {
        QFETCH(double, amount);
        // Converting to qint64 drops the fraction, giving "1000000" or "1234567890": plain digits
        // with no grouping and no exponent, which is the text every shown field must hold.
        const QString digits = QString::number(qint64(amount));
        // Every case's row is stored before the session opens the main window.
        for (const Case &c : cases()) c.store(amount);
        Fixture::msgs().defaultConfirm = true;  // "Apakah Anda mau melanjutkan Transaksi ini ?"
        program->session([&] {
            for (const Case &c : cases()) {
                // Registered before run, so when the search dialog opens modally, the row with the
                // case's key is selected and then chosen by double-click. With one stored row per
                // table, exactly one row matches.
                onModal(c.search, [&c](TScreen *s) {
                    auto *search = static_cast<TSearchScreen *>(s);
                    const TQuery &rows = *search->DBGrid1->source();
                    for (int r = 0; r < rows.recordCount(); ++r)
                        if (rows.value(r, c.keyColumn).asString() == c.key) search->DBGrid1->selectRow(r);
                    search->DBGrid1DblClick();
                });
                // Field texts are read after the row comes back and before saving, so they show
                // what was loaded.
                QStringList shown;
                program->run(c.cmd, c.screen, [&](TScreen *s) {
                    click(s, c.searchButton);
                    if (c.back) c.back(s);
                    for (const QString &f : c.shown) shown << ctl(s, f)->text();
                    if (c.back) click(s, "Button1");  // "Add" ("Add/Update") with the line as it came back
                    click(s, c.saveButton);
                });
                QStringList expected;
                // One copy of the digits is expected for each shown field.
                for (int i = 0; i < c.shown.size(); ++i) expected << digits;
                QVERIFY2(shown == expected, qPrintable(QString(c.name) + ": " + shown.join(" ")));
                // Exactly one success message for this screen; the list is cleared after each
                // case, so messages never add up across cases.
                QVERIFY2(Fixture::msgs().all().filter("berhasil di-ubah").size() == 1,
                         qPrintable(QString(c.name) + ": " + Fixture::msgs().all().join(" | ")));
                Fixture::msgs().clear();
                for (const QString &sql : c.stored) {
                    const QList<QVariantList> rows = Fixture::rows(sql);
                    // A single row shows the save updated the stored row rather than adding one;
                    // each column must equal the amount exactly.
                    QVERIFY2(rows.size() == 1, qPrintable(QString(c.name) + ": " + sql));
                    for (const QVariant &v : rows[0])
                        QVERIFY2(v.toDouble() == amount, qPrintable(QString(c.name) + ": " + v.toString()));
                }
            }
        });
    }
};

QTEST_MAIN(Amounts)
#include "amounts.moc"
