#include "session/rollover.h"

#include <QProgressBar>

#include "core/clock.h"
#include "core/dberror.h"
#include "core/dm.h"
#include "session/gaugerun.h"
#include "core/formats.h"
#include "ui/msg.h"
#include "ui/screen.h"

namespace Rollover {

namespace {

// "MM-DD" of a date.
QString monthDay(const QDate &d) {
    return QStringLiteral("%1-%2").arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.day(), 2, 10, QLatin1Char('0'));
}

// Rewrites every member's birthday into `year` with one statement on the
// server: the text depends only on `tgl_lahir` (a missing or zero date reads
// as the zero date, 30 December, as the client reads it). The statement is
// atomic: after a failure every row keeps its old value. False after a
// database error, which it has already reported.
bool rewrite(TDM &dm, QProgressBar *Gauge, int year) {
    try {
        dm.Q1.clear();
        dm.Q1.add(QStringLiteral("select count(*) as n from detail_kk"));
        dm.Q1.open();
        const int count = int(dm.Q1.field(QStringLiteral("n")).asInteger());
        if (count == 0) return true;
        TGaugeRun gauge(Gauge, count);
        dm.Q2.clear();
        dm.Q2.add(QStringLiteral("update detail_kk set tgl_lahir_now=concat(:yr,'-',"));
        dm.Q2.add(QStringLiteral("if(month(tgl_lahir)>0 and dayofmonth(tgl_lahir)>0,"));
        dm.Q2.add(QStringLiteral("date_format(tgl_lahir,'%m-%d'),:zd))"));
        dm.Q2.add(QStringLiteral("where nij is not null"));
        dm.Q2.param(QStringLiteral("yr")).setText(QString::number(year));
        dm.Q2.param(QStringLiteral("zd")).setText(monthDay(Fmt::zeroDate()));
        dm.Q2.execute();
        gauge.finish();
        return true;
    } catch (const DbError &) {
        if (Gauge) Gauge->hide();
        Msg::error(QStringLiteral("Query Automation Gagal!"));
        return false;
    }
}

}  // namespace

QString birthdayIn(int year, const QDate &birth) {
    return QString::number(year) + QLatin1Char('-') + monthDay(birth);
}

void SetupTahunBerganti1Click(TDM &dm, QProgressBar *Gauge) {
    guarded([&] {
        const QDate today = Clock::today();
        if (today.month() != 12) {
            Msg::error(QStringLiteral("Maaf...! Tidak dapat diproses karena sekarang belum bulan Desember"));
            return;
        }
        if (!Msg::confirm(QStringLiteral("Apakah anda yakin mau Setup Tahun Berganti?"))) return;
        if (!rewrite(dm, Gauge, today.year() + 1)) return;
        Msg::plain(QStringLiteral("Selesai...! Tahun Berganti sudah berhasil di setup"));
    });
}

void SetupTahunSaatini1Click(TDM &dm, QProgressBar *Gauge) {
    guarded([&] {
        const int year = Clock::today().year();
        dm.Q1.clear();
        dm.Q1.add(QStringLiteral("select left(tgl_lahir_now,4) as tln from detail_kk"));
        dm.Q1.open();
        // Only the first row the server returns is looked at.
        if (dm.Q1.field(QStringLiteral("tln")).asInteger() == year) {
            Msg::error(
                QStringLiteral("Maaf...! Tidak dapat diproses karena Tahun sudah sesuai dengan saat ini"));
            return;
        }
        if (!Msg::confirm(QStringLiteral("Apakah anda yakin mau Kembalikan ke Tahun Saat ini?"))) return;
        if (!rewrite(dm, Gauge, year)) return;
        Msg::plain(QStringLiteral("Selesai...! Tahun sudah berhasil dikembalikan ke saat ini"));
    });
}

}  // namespace Rollover
