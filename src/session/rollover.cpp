#include "session/rollover.h"

#include <QProgressBar>

#include "core/clock.h"
#include "core/dberror.h"
#include "core/dm.h"
#include "session/gaugerun.h"
#include "session/memberbatch.h"
#include "ui/msg.h"
#include "ui/screen.h"

namespace Rollover {

namespace {

// Rewrites every member's birthday into `year`, reading the register once in
// `nij` order; members sharing a birthday are written together. False after a
// database error, which it has already reported.
bool rewrite(TDM &dm, QProgressBar *Gauge, int year) {
    try {
        dm.Q1.clear();
        dm.Q1.add(QStringLiteral("select nij,tgl_lahir from detail_kk"));
        dm.Q1.add(QStringLiteral("order by nij"));
        dm.Q1.open();
        const int count = dm.Q1.recordCount();
        if (count == 0) return true;
        TGaugeRun gauge(Gauge, count);
        MemberBatch writes(dm.Q2, QStringLiteral("update detail_kk set tgl_lahir_now=:va"));
        for (dm.Q1.first(); !dm.Q1.eof(); dm.Q1.next()) {
            gauge.step();
            const Field nij = dm.Q1.field(QStringLiteral("nij"));
            if (nij.isNull()) continue;  // "where nij=NULL" would match nobody
            writes.add(birthdayIn(year, dm.Q1.field(QStringLiteral("tgl_lahir")).asDate()), nij.asString());
        }
        writes.flush();
        return true;
    } catch (const DbError &) {
        if (Gauge) Gauge->hide();
        Msg::error(QStringLiteral("Query Automation Gagal!"));
        return false;
    }
}

}  // namespace

QString birthdayIn(int year, const QDate &birth) {
    return QStringLiteral("%1-%2-%3")
        .arg(year)
        .arg(birth.month(), 2, 10, QLatin1Char('0'))
        .arg(birth.day(), 2, 10, QLatin1Char('0'));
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
