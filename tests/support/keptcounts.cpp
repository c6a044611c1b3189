/*
 * Turns two views of the register's counts into comparable text lines, both run through the
 * fixture's query. countedMembers() and countedHouseholds() count the register's rows. members()
 * and households() add up the kept counts, and leave out groups whose sums are zero, since
 * deletions can leave zeroed rows behind. Both sides group and order by the same key columns, so
 * equal lists mean the kept counts match.
 */
#include "support/keptcounts.h"

#include "support/fixture.h"

namespace KeptCounts {

namespace {

// One line per group: the key as the server groups it (texts compared in
// the register's collation, so shown upper-cased without trailing blanks)
// and the counts.
const char *const kMemberKey =
    "ifnull(upper(rtrim(sts_hidup)),'~'),ifnull(sekpel,'~'),ifnull(upper(rtrim(pelkat)),'~'),"
    "ifnull(upper(rtrim(sex)),'~'),ifnull(upper(rtrim(sidi)),'~')";

// A row with cells "A", 1 and 3 becomes "A|1|3".
QStringList lines(const QString &sql) {
    QStringList out;
    for (const QVariantList &r : Fixture::rows(sql)) {
        QStringList cells;
        for (const QVariant &v : r) cells << v.toString();
        out << cells.join('|');
    }
    return out;
}

}  // namespace

QStringList countedMembers() {
    // count(nij) counts only rows whose nij is not NULL, to match sum(jml_nij) on the kept side.
    return lines(QStringLiteral("select %1,count(*),count(nij) from detail_kk group by sts_hidup,sekpel,pelkat,sex,sidi "
                                "order by 1,2,3,4,5")
                     .arg(kMemberKey));
}

QStringList members() {
    return lines(QStringLiteral("select %1,sum(jml),sum(jml_nij) from jumlah_jemaat group by sts_hidup,sekpel,pelkat,sex,"
                                "sidi having sum(jml)<>0 or sum(jml_nij)<>0 order by 1,2,3,4,5")
                     .arg(kMemberKey));
}

QStringList countedHouseholds() {
    // count(nik) counts only non-NULL nik, to match sum(jml_nik).
    return lines("select ifnull(upper(rtrim(sts_hidup)),'~'),ifnull(sekpel,'~'),count(*),count(nik) from header_kk "
                 "group by sts_hidup,sekpel order by 1,2");
}

QStringList households() {
    return lines("select ifnull(upper(rtrim(sts_hidup)),'~'),ifnull(sekpel,'~'),sum(jml),sum(jml_nik) from jumlah_kk "
                 "group by sts_hidup,sekpel having sum(jml)<>0 or sum(jml_nik)<>0 order by 1,2");
}

}  // namespace KeptCounts
