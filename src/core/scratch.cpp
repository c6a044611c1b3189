/*
 * Keeps the column lists of the per-workstation scratch tables and builds the SQL that creates and
 * drops them. definitions is the one table of bases and their columns; bases and createLines read
 * it. create joins every base's create statement into one compound block and runs it on TDM's
 * QCreateTable, with table names taken from TDM::scratch. drop lists the bases in its own order
 * and removes them all in one statement on Q1.
 */
#include "core/scratch.h"

#include <utility>
#include <vector>

#include "core/dberror.h"
#include "core/dm.h"

namespace {

using Def = std::pair<const char *, std::vector<const char *>>;

const std::vector<Def> &definitions() {
    // Built once on the first call; createLines adds the id primary key to every base, so each
    // list holds only the other columns.
    static const std::vector<Def> defs = {
        {"ulang_tahun_",
         {"nik varchar(8) not null", "nij varchar(14) not null", "nama_gabung varchar(100) not null",
          "sex varchar(6) not null", "tgl_lahir date not null", "tgl_lahir_now varchar(10)", "sekpel int(11)",
          "pelkat varchar(5) not null", "nikah varchar(5) not null", "hari int(11)", "bulan varchar(20) not null"}},
        {"ibadah_minggu_detail_temp_", {"petugas varchar(3) not null", "nimp varchar(10) not null", "urut int(11)"}},
        {"ibadah_hariraya_gerejawi_detail_temp_",
         {"petugas varchar(3) not null", "nimp varchar(10) not null", "urut int(11)"}},
        {"attestasi_detail_temp_",
         {"nij varchar(14)", "nama varchar(50)", "hubungan_keluarga varchar(15)", "tmpt_lahir varchar(50)",
          "tgl_lahir date", "sekpel int(11) not null", "keterangan varchar(100)"}},
        {"majelis_group_temp_", {"nimp varchar(10) not null", "grup int(11)"}},
        {"majelis_group_temp2_", {"nimp varchar(10) not null", "grup int(11)"}},
        // A single-precision float keeps whole rupiah only up to 16,777,216: the
        // payers' amounts are kept as exactly as the stored receipts keep them.
        {"mpag_detail_temp_", {"nij varchar(14) not null", "nominal double not null"}},
        {"pinjam_barang_detail_temp_",
         {"nama_barang varchar(35)", "qty int(11)", "sts_pinjam varchar(7) not null", "kondisi_pinjam varchar(100)",
          "kondisi_kembali varchar(100)"}},
        {"ibadah_pelkat_detail_temp_",
         {"wilayah varchar(100)", "tuan_rumah varchar(50)", "nama_tuan_rumah varchar(100)", "ayat varchar(255)",
          "sts_pf varchar(30)", "pf varchar(50)", "nama_pf varchar(100)", "liturgos varchar(50)",
          "nama_liturgos varchar(100)", "pkt varchar(50)", "nama_pkt varchar(100)", "kolekte double",
          "syukur double", "keterangan varchar(255)", "jml_jemaat int", "sts_tuan_rumah varchar(30)",
          "tempat varchar(100)", "kelas varchar(30)"}},
        {"keu_jurnal_temp_",
         {"kode_akun varchar(20) not null", "uraian varchar(255)", "posisi varchar(6) not null",
          "jumlah decimal(15,2) not null"}},
    };
    return defs;
}

}  // namespace

namespace Scratch {

QString schemaOf(const QString &database) {
    // For example, a database named db gives db_scratch.
    return database + QStringLiteral("_scratch");
}

QString quoted(QString name) {
    // Backticks inside the name are doubled, so a`b becomes `a``b`.
    return QLatin1Char('`') + name.replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
}

QString qualified(const QString &schema, const QString &table) {
    // Only the schema is quoted; the table is appended exactly as given.
    return quoted(schema) + QLatin1Char('.') + table;
}

QStringList bases() {
    QStringList out;
    for (const auto &d : definitions()) out << QString::fromLatin1(d.first);
    return out;
}

QStringList createLines(const QString &base, const QString &table) {
    QStringList lines;
    for (const auto &d : definitions()) {
        // An unknown base matches nothing and gives no lines; each base appears once, so at most
        // one statement is built.
        if (base != QLatin1String(d.first)) continue;
        lines << QStringLiteral("create table if not exists ") + table + QStringLiteral("(");
        lines << QStringLiteral("id int(11) primary key auto_increment,");
        for (size_t i = 0; i < d.second.size(); ++i)
            lines << QString::fromLatin1(d.second[i]) + (i + 1 < d.second.size() ? QStringLiteral(",") : QString());
        lines << QStringLiteral(") Engine = InnoDB;");
    }
    return lines;
}

// One round trip: the creations run on the server as one compound
// statement, in the order of the table; the first that fails ends it with its
// own error, and the tables created before it stay.
bool create(TDM &dm) {
    try {
        dm.QCreateTable.clear();
        // Each create ends with a semicolon, which separates the statements inside the block.
        dm.QCreateTable.add(QStringLiteral("begin not atomic"));
        for (const QString &base : bases())
            for (const QString &line : createLines(base, dm.scratch(base))) dm.QCreateTable.add(line);
        dm.QCreateTable.add(QStringLiteral("end"));
        dm.QCreateTable.execute();
    } catch (const DbError &) {
        return false;
    }
    return true;
}

// One statement drops them all.
void drop(TDM &dm) {
    // Holds the same ten bases as definitions in a different order; a base missing here would not
    // be dropped.
    static const char *order[] = {"ibadah_minggu_detail_temp_", "attestasi_detail_temp_", "majelis_group_temp_",
                                  "majelis_group_temp2_",       "mpag_detail_temp_",      "ulang_tahun_",
                                  "pinjam_barang_detail_temp_", "ibadah_hariraya_gerejawi_detail_temp_",
                                  "ibadah_pelkat_detail_temp_", "keu_jurnal_temp_"};
    QStringList tables;
    for (const char *base : order) tables << dm.scratch(QString::fromLatin1(base));
    dm.Q1.clear();
    // With "if exists", tables that were never created do not make the drop fail; any other
    // failure throws DbError from execute.
    dm.Q1.add(QStringLiteral("drop table if exists ") + tables.join(QLatin1Char(',')));
    dm.Q1.execute();
}

}  // namespace Scratch
