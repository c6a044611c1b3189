// The five offering reports over ten years of services of one kind (about
// 2,000 records each, generated): the report's rows read and laid out, which
// must take under a second, and the first page drawn as the preview shows it.
//
//   scripts/localdb start /dev/shm/bench-db 33490
//   export TIRONA_TEST_SOCKET=/dev/shm/bench-db/mysqld.sock
//   ninja -C build tirona-demo bench_offering_reports
//   QT_QPA_PLATFORM=offscreen build/bench/bench_offering_reports
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <algorithm>
#include <cstdio>

#include "core/dm.h"
#include "core/query.h"
#include "report/document.h"
#include "support/fixture.h"
#include "congregation.h"
#include "worship/offering.h"

namespace {

const char *const kDatabase = "bench_offering";

qint64 count(TDM &dm, const QString &table) {
    dm.QTemp.clear();
    dm.QTemp.add("select count(*) from " + table);
    dm.QTemp.open();
    return dm.QTemp.field(0).asInteger();
}

void run(TDM &dm, const QString &sql) {
    dm.QTemp.clear();
    dm.QTemp.add(sql);
    dm.QTemp.execute();
}

// Sector, category and thanksgiving services made from the generated Sunday
// services (same days and offerings, one of each per Sunday service).
void ensureHomeServices(TDM &dm) {
    const qint64 sunday = count(dm, "ibadah_minggu");
    if (count(dm, "ibadah_sektor") >= sunday) return;
    for (const char *t : {"ibadah_sektor", "ibadah_syukur", "ibadah_pelkat", "ibadah_pelkat_detail"})
        run(dm, QStringLiteral("delete from ") + t);
    run(dm,
        "insert into ibadah_sektor(kode,tgl,jam,sekpel,tuan_rumah,nama_tuan_rumah,sts_pf,pf,nama_pf,liturgos,pkt,"
        "kolekte,syukur,jml_jemaat,username) select concat('IS',substr(kode,3)),tgl,'19:00:00',1+row_id%10,"
        "'Presbiter','Presbiter',pf,nip_pf,nama_pf,'','',kantong_rutin,syukur,jml_jemaat,'bench' from ibadah_minggu");
    run(dm,
        "insert into ibadah_syukur(kode,tgl,jam,sekpel,tuan_rumah,nij,nama_tuan_rumah,judul_ibadah,sts_pf,pf,nama_pf,"
        "kolekte,syukur,jml_jemaat,username) select concat('IY',substr(kode,3)),tgl,'17:00:00',1+row_id%10,'Jemaat',"
        "'','KELUARGA','Ulang Tahun Kelahiran',pf,nip_pf,nama_pf,kantong_rutin,syukur,jml_jemaat,'bench' "
        "from ibadah_minggu");
    run(dm,
        "insert into ibadah_pelkat(kode,tgl,jam,pelkat,validasi,total_kolekte,total_syukur,username) "
        "select concat('IP',substr(kode,3)),tgl,'16:00:00',elt(1+row_id%6,'PA','PT','GP','PKP','PKB','PKLU'),'',"
        "kantong_rutin,syukur,'bench' from ibadah_minggu");
    run(dm,
        "insert into ibadah_pelkat_detail(kode,wilayah,tempat,kelas,sts_tuan_rumah,tuan_rumah,nama_tuan_rumah,sts_pf,"
        "pf,nama_pf,kolekte,syukur,jml_jemaat) select kode,'Gabung','Gereja',pelkat,'Pengurus','Pengurus','Pengurus',"
        "'Pendeta','','PDT. BENCH',total_kolekte,total_syukur,40 from ibadah_pelkat");
}

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    Bench::ensureCongregation(kDatabase, 300);
    TDM dm("bench");
    dm.ZConnection1.applyProfile(Bench::profile(kDatabase));
    dm.ZConnection1.connect();
    ensureHomeServices(dm);

    bool slow = false;
    for (Worship::Kind kind : {Worship::Minggu, Worship::Sektor, Worship::Pelkat, Worship::Syukur, Worship::HariRaya}) {
        const Offering::Definition &d = Offering::report(kind);
        const Offering::Choice all{QDate(1990, 1, 1), QDate(2100, 12, 31), QString()};
        QVector<double> ms, firstPage;
        int pages = 0, lines = 0;
        for (int i = 0; i < 7; ++i) {
            QElapsedTimer e;
            e.start();
            const Report::Document doc = Offering::layout(dm, d, all);
            ms << e.nsecsElapsed() / 1e6;
            e.restart();
            if (doc.render(0, 96).isNull()) qFatal("first page not drawn");
            firstPage << e.nsecsElapsed() / 1e6;
            pages = doc.pageCount();
            lines = dm.QReport.recordCount();
        }
        std::sort(ms.begin(), ms.end());
        std::sort(firstPage.begin(), firstPage.end());
        const double median = ms[ms.size() / 2];
        slow = slow || median >= 1000;
        std::printf("%-48s %5d lines %4d pages: laid out median %6.1f ms (max %6.1f), first page drawn %5.1f ms%s\n",
                    qPrintable(d.title), lines, pages, median, ms.last(), firstPage[firstPage.size() / 2],
                    median >= 1000 ? "  TOO SLOW" : "");
    }
    return slow ? 1 : 0;
}
