/*
 * Builds, fills and reads back test databases in the layout of an earlier installation. dropTables
 * and createTables reset the schema from schemaText(). fillSample then adds rows through insert,
 * which binds every QString as the Windows-1252 bytes cp1252 produces. The sample includes
 * duplicate keys, zero dates, leftover temp tables and every byte above 127. contents and
 * fingerprint read a database back, as decoded sorted rows per table or as create statements and
 * checksums. All functions share one TQuery, and each step clears it before adding its own SQL, so
 * callers should not rely on its state after a call.
 */
#include "support/earlier.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>

#include "core/query.h"
#include "core/sqlscript.h"

namespace Earlier {

// Returns the 128 bytes 0x80 through 0xFF, once each and in order. fillSample stores them in one
// address cell so that every high byte is covered.
QByteArray highBytes() {
    QByteArray b;
    for (int c = 0x80; c <= 0xFF; ++c) b.append(char(c));
    return b;
}

namespace {

// 0x80 to 0x9F of Windows-1252; 0 where the code page has no character.
const char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                            0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Encodes an 8x8 single-colour image as JPEG. insert receives these bytes as a QByteArray, so they
// go through setValue and not through cp1252.
QByteArray jpeg(Qt::GlobalColor colour) {
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    return out;
}

// Clears, loads and opens the query. It is used for statements that return rows; statements
// without a result go through execute instead.
void run(TQuery &q, const QString &sql) {
    q.clear();
    q.add(sql);
    q.open();
}

}  // namespace

// Decodes one QChar per byte. A byte in 0x80–0x9F with a nonzero kHigh entry takes that entry.
// Every other byte, including the five slots marked 0, becomes the code point of the same value.
// Example: 0x41 gives U+0041, and 0x81 (kHigh[1] is 0) gives U+0081.
QString fromCp1252(const QByteArray &bytes) {
    QString out;
    for (const char ch : bytes) {
        const uchar b = uchar(ch);
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            out += QChar(kHigh[b - 0x80]);
        else
            out += QChar(char16_t(b));
    }
    return out;
}

// Reverses fromCp1252, one byte per QChar. A character found in kHigh becomes 0x80 plus its index;
// otherwise any code point up to 0xFF is its own byte. As a result, the output of fromCp1252
// encodes back to the original bytes, for example U+0081 returns to 0x81.
QByteArray cp1252(const QString &text) {
    QByteArray out;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        int found = -1;
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] == u && u != 0) found = 0x80 + i;
        if (found < 0 && u <= 0xFF) found = u;
        // A character that is neither in kHigh nor at most 0xFF aborts the process, so a sample
        // string with such a character stops the run.
        if (found < 0) qFatal("no Windows-1252 byte for U+%04X", unsigned(u));
        out.append(char(found));
    }
    return out;
}

void dropTables(TQuery &q) {
    // Only base tables are listed, so views are left in place. The names are collected first
    // because reusing q for the drops discards the listing.
    run(q, QStringLiteral("show full tables where table_type='BASE TABLE'"));
    QStringList tables;
    for (q.first(); !q.eof(); q.next()) tables << q.field(0).asString();
    for (const QString &t : tables) {
        q.clear();
        q.add(QStringLiteral("drop table `%1`").arg(t));
        q.execute();
    }
}

void createTables(TQuery &q) {
    dropTables(q);
    // Each statement that SqlScript::statements returns for schemaText() is executed in order, on
    // a database that dropTables has just emptied of base tables.
    for (const QString &s : SqlScript::statements(schemaText())) {
        q.clear();
        q.add(s);
        q.execute();
    }
}

// Builds one insert with marks :p0, :p1 and so on, in the QVariantMap's key order, which is sorted
// by column name. The second loop walks the same order, so each index binds its own column.
// Example: {b:1, a:"x"} gives (`a`,`b`) values (:p0,:p1), where p0 is the cp1252 bytes of "x".
void insert(TQuery &q, const QString &table, const QVariantMap &values) {
    QStringList cols, marks;
    int i = 0;
    for (auto it = values.begin(); it != values.end(); ++it) {
        cols << QStringLiteral("`%1`").arg(it.key());
        marks << QStringLiteral(":p%1").arg(i++);
    }
    q.clear();
    q.add(QStringLiteral("insert into `%1`(%2)values(%3)").arg(table, cols.join(','), marks.join(',')));
    i = 0;
    for (auto it = values.begin(); it != values.end(); ++it) {
        Param &p = q.param(QStringLiteral("p%1").arg(i++));
        // Only QString values are bound as the byte array from cp1252. Numbers, doubles and
        // QByteArray images go through setValue unchanged.
        if (it.value().typeId() == QMetaType::QString)
            p.setBlob(cp1252(it.value().toString()));
        else
            p.setValue(it.value());
    }
    q.execute();
}

// Each number equals the highest sequence number in that table's keys as fillSample inserts them.
// For example, header_kk's 10010 matches NK-10010 and mpag's 1000008 matches the receipt prefix.
QMap<QString, qint64> sampleHighest() {
    return {{"header_kk", 10010},          {"registrasi", 10007},   {"daftar_baptis", 10003},
            {"daftar_katekisasi_sidi", 10002}, {"daftar_nikah", 10001}, {"majelis", 10004},
            {"ibadah_minggu", 10006},      {"ibadah_sektor", 10002}, {"ibadah_pelkat", 10001},
            {"ibadah_syukur", 10001},      {"ibadah_hariraya_gerejawi", 10001}, {"attestasi", 100003},
            {"mpag", 1000008},             {"pinjam_barang", 10002}, {"vote_phmj_validasi", 100001}};
}

// Expects the tables made by createTables. Every row goes through insert, so all text arrives as
// Windows-1252 bytes. The three JPEGs differ by colour, which lets a comparison tell the default
// photo from its copies and from a member's own photo.
void fillSample(TQuery &q) {
    const QByteArray photo = jpeg(Qt::gray), couple = jpeg(Qt::darkGray), own = jpeg(Qt::blue);
    // 1899-12-30 is the value written into date columns as the zero date.
    const QString zero = QStringLiteral("1899-12-30");
    auto row = [&](const char *table, const QVariantMap &v) { insert(q, QString::fromLatin1(table), v); };

    row("user", {{"nama", "ADMINISTRATOR"}, {"username", "admin"}, {"pswd", "rahasia"}, {"id_kategori", "10"}, {"active", "T"}});
    row("user", {{"nama", "KASIR GEREJA"}, {"username", "kasir"}, {"pswd", "kasir123"}, {"id_kategori", "30"}, {"active", "Y"}});
    row("kategori_user", {{"id_kategori", "10"}, {"nm_kategori", "Admin"}});
    row("kategori_user", {{"id_kategori", "30"}, {"nm_kategori", "Pegawai"}});
    // Identical rows are inserted twice, here and in check_update_pelkat and mpag below, so these
    // tables hold exact duplicates.
    for (int i = 0; i < 2; ++i) row("hak_akses", {{"id_kategori", "10"}, {"menu", "Semua Menu"}});
    row("hak_akses", {{"id_kategori", "30"}, {"menu", "Warga Jemaat"}});
    row("versi", {{"versi", "1.5.20"}});
    row("versi", {{"versi", "1.5.21"}});
    row("timeout_", {{"tou", 1}});
    for (int i = 0; i < 2; ++i) row("check_update_pelkat", {{"tgl", "2020-01-06"}});
    const QStringList groups{"PA", "PT", "GP", "PKP", "PKB", "PKLU"};
    for (int i = 0; i < groups.size(); ++i) row("urutan_pelkat", {{"id", i + 1}, {"pelkat", groups[i]}});
    // U+2013 is one of the kHigh entries, so it is stored as a byte in 0x80–0x9F, while É is
    // stored as its own byte above 0x9F.
    row("gereja", {{"nama_gereja", "JEMAAT LUMENARA"}, {"alamat", QString("Jl. Mawar 1 \u2013 Blok \u00C9")}});
    row("foto_default", {{"foto", photo}, {"foto_nikah", couple}});

    // Households: NK-10003 twice, a missing date, names above 127.
    const QList<QStringList> households{{"NK-10001", "SITOMPUL M\u00DCLLER", "2015-03-01"},
                                        {"NK-10002", "JOS\u00C9 \u0160IMANJUNTAK", "1899-12-30"},
                                        {"NK-10003", "FRAN\u00C7OIS L\u00C9VY", "2016-07-12"},
                                        {"NK-10003", "ANDR\u00C9 \u201CBENNY\u201D", "2016-07-13"},
                                        {"NK-10010", "\u0152STERGAARD \u017DIVKOVI", "2018-01-01"}};
    for (const QStringList &h : households)
        row("header_kk", {{"nik", h[0]}, {"nama_kk", h[1]}, {"bpk_ibu_sdr", "Bpk."}, {"alamat", "Jl. Melati 5"},
                          {"tgl_input_daftar", h[2]}, {"sekpel", 3}, {"foto", photo}, {"username", "admin"}, {"sts_hidup", "Hidup"}});

    // Members: id 3 twice; copies of the default photo; zero dates; every high byte.
    struct M { const char *nik, *nij, *name, *sex, *pelkat; int id; bool ownPhoto; };
    const QList<M> members{{"NK-10001", "NJ-10001.10001", "SITOMPUL M\u00DCLLER", "Pria", "PKB", 1, true},
                           {"NK-10001", "NJ-10001.10002", "ANNA M\u00DCLLER", "Wanita", "PKP", 2, false},
                           {"NK-10002", "NJ-10002.10001", "JOS\u00C9 \u0160IMANJUNTAK", "Pria", "PKB", 3, false},
                           {"NK-10003", "NJ-10003.10001", "FRAN\u00C7OIS L\u00C9VY", "Pria", "GP", 3, true},
                           {"NK-10010", "NJ-10010.10001", "\u0152STERGAARD", "Wanita", "PKLU", 5, false}};
    // section splits the name at its first space into a first part and the rest, so a one-word
    // name gives an empty nama_blkg. Members with ownPhoto get the blue JPEG; the others get a
    // copy of the gray default.
    for (const M &m : members)
        row("detail_kk", {{"nik", m.nik}, {"nij", m.nij}, {"nama_dpn", QString(m.name).section(' ', 0, 0)},
                          {"nama_blkg", QString(m.name).section(' ', 1)}, {"nama_gabung", m.name},
                          {"tmpt_lahir", "M\u00DCNCHEN"}, {"tgl_lahir", "1960-05-04"}, {"alamat", "Jl. Melati 5"},
                          {"sex", m.sex}, {"sekpel", 3}, {"pelkat", m.pelkat}, {"baptis", "SUDAH"},
                          {"tgl_baptis", zero}, {"sidi", "BELUM"}, {"tgl_sidi", zero}, {"nikah", "BELUM"},
                          {"tgl_nikah", zero}, {"tgl_meninggal", zero}, {"tgl_input", "2015-03-01"},
                          {"sts_kel", "Kepala Keluarga"}, {"sts_hidup", "Hidup"}, {"foto", m.ownPhoto ? own : photo},
                          {"username", "admin"}, {"id", m.id}});
    // alamat is the raw QByteArray from highBytes, bound through setValue and not cp1252. All 128
    // high bytes therefore reach the column, including the five that kHigh has no character for.
    row("detail_kk", {{"nik", "NK-10002"}, {"nij", "NJ-10002.10002"}, {"nama_gabung", "BYTES"}, {"alamat", highBytes()},
                      {"sts_hidup", "Hidup"}, {"sekpel", 3}, {"tgl_lahir", zero}, {"id", 6}});
    row("registrasi", {{"no_reg", "REG-10007-01032015"}, {"tgl_reg", "2015-03-01"}, {"nik", "NK-10001"}, {"nij", "NJ-10001.10001"}});

    row("daftar_baptis", {{"no_reg", "10003/05032019/BPT"}, {"nij", "NJ-10001.10002"}, {"nama_baptis", "ANNA M\u00DCLLER"},
                          {"tgl_lahir_baptis", "2019-01-01"}, {"tgl_pelaksanaan", "2019-04-01"}, {"jam_pengembalaan", "10:00:00"}, {"username", "admin"}});
    row("daftar_katekisasi_sidi", {{"no_reg", "10002/05032019/KTS"}, {"nij", "NJ-10002.10001"}, {"nama_sidi", "JOS\u00C9"}, {"username", "admin"}});
    row("daftar_nikah", {{"no_reg", "10001/05032019/NKH"}, {"nij_pria", "NJ-10001.10001"}, {"nama_pria", "SITOMPUL"},
                         {"nama_wanita", "ANNA"}, {"foto", couple}, {"username", "admin"}});

    row("pendeta", {{"nip", "P-01"}, {"nama_pdt", "PDT. REN\u00C9"}, {"sts_aktif", "Aktif"}, {"tgl_lahir", "1970-01-01"}, {"foto", photo}});
    row("vikaris", {{"niv", "V-01"}, {"nama_vik", "VIK. AD\u00C8LE"}, {"sts_aktif", "Aktif"}, {"foto", photo}});
    row("mhs_praktek", {{"nim", "M-01"}, {"nama", "NO\u00CBL"}, {"sts_aktif", "Aktif"}, {"foto", photo}});
    row("majelis", {{"nimp", "MJ-10004-1"}, {"nij", "NJ-10001.10001"}, {"pnt_dkn", "Pnt"}, {"periode", "2017-2022"},
                    {"sts_aktif", "Aktif"}, {"tgl_mulai", "2017-01-01"}, {"tgl_selesai", zero}, {"foto", photo},
                    {"username", "admin"}, {"pswd", "1234"}, {"ijin", "T"}, {"id", 1}});
    // Unlike the first majelis row, this one has an empty pswd and no tgl_mulai, tgl_selesai or
    // foto.
    row("majelis", {{"nimp", "MJ-10002-2"}, {"nij", "NJ-10001.10002"}, {"pnt_dkn", "Dkn"}, {"periode", "2017-2022"},
                    {"sts_aktif", "Aktif"}, {"username", "admin"}, {"pswd", ""}, {"id", 2}});
    row("majelis_ijin", {{"nimp", "MJ-10004-1"}, {"tgl_mulai", "2019-01-01"}, {"tgl_selesai", "2019-02-01"}});
    row("cuti_majelis", {{"nimp", "MJ-10004-1"}, {"tgl_mulai", "2019-03-01"}, {"tgl_selesai", "2019-03-05"},
                         {"tujuan_kegiatan", "Retret"}, {"alasan", "Keluarga"}});
    row("phmj", {{"nimp", "MJ-10004-1"}, {"jabatan", "Ketua"}, {"sts_aktif", "Aktif"}, {"periode", "2017-2022"}, {"foto", photo}});
    row("majelis_group", {{"id", 1}, {"nimp", "MJ-10004-1"}, {"grup", 1}, {"username", "admin"}, {"lastupdate", "2019-01-01"}});
    row("tema_tahunan", {{"periode", "2019"}, {"tema", "KASIH \u2014 SETIA"}, {"aktif", "Ya"}, {"username", "admin"}});
    row("petugas_ibadah", {{"tgl", "2019-02-03"}, {"jam", "08:00"}, {"grup", 1}, {"username", "admin"}});

    // Worship: the same code twice, and one sequence on two dates.
    for (const QStringList &w : QList<QStringList>{{"IM-03022019-10005", "2019-02-03"}, {"IM-10022019-10005", "2019-02-10"},
                                                   {"IM-10022019-10006", "2019-02-10"}, {"IM-10022019-10006", "2019-02-10"}})
        row("ibadah_minggu", {{"kode", w[0]}, {"tgl", w[1]}, {"jam", "08:00"}, {"tempat", "GEREJA"}, {"tema_kotbah", "PENGHARAPAN \u2026"},
                              {"kantong_rutin", 1000000.0}, {"syukur", 250000.5}, {"jml_jemaat", 120}, {"username", "admin"}});
    row("ibadah_minggu_detail", {{"kode", "IM-03022019-10005"}, {"nimp", "MJ-10004-1"}, {"petugas", "P1"}, {"urut", 1}, {"id", 1}});
    row("ibadah_sektor", {{"kode", "IS-05022019-10002"}, {"tgl", "2019-02-05"}, {"jam", "19:00:00"}, {"sekpel", 3}, {"kolekte", 50000.0}, {"username", "admin"}});
    row("ibadah_pelkat", {{"kode", "IP-06022019-10001"}, {"tgl", "2019-02-06"}, {"jam", "17:00:00"}, {"pelkat", "PKB"}, {"username", "admin"}});
    row("ibadah_pelkat_detail", {{"kode", "IP-06022019-10001"}, {"wilayah", "1"}, {"nama_tuan_rumah", "FRAN\u00C7OIS"}, {"kolekte", 10000.0}});
    // The _temp tables get rows with no kode or no_validasi linking them to a header row.
    row("ibadah_pelkat_detail_temp", {{"wilayah", "2"}, {"nama_tuan_rumah", "LEFTOVER"}});
    row("ibadah_syukur", {{"kode", "IY-07022019-10001"}, {"tgl", "2019-02-07"}, {"jam", "18:00:00"}, {"sekpel", 3}, {"nij", "NJ-10001.10001"}, {"username", "admin"}});
    row("ibadah_hariraya_gerejawi", {{"kode", "IG-25122018-10001"}, {"tgl", "2018-12-25"}, {"jam", "10:00"}, {"judul_ibadah", "NATAL"}, {"username", "admin"}});
    row("ibadah_hariraya_gerejawi_detail", {{"kode", "IG-25122018-10001"}, {"nimp", "MJ-10004-1"}, {"petugas", "P1"}, {"urut", 1}});
    row("ibadah_hariraya_gerejawi_detail_temp", {{"petugas", "P2"}, {"nimp", "MJ-10002-2"}, {"urut", 1}});

    row("attestasi", {{"no_att", "100003/01022019/ATT"}, {"sts_att", "MASUK"}, {"tgl", "2019-02-01"}, {"nij_nik", "NK-10010"},
                      {"nama", "\u0152STERGAARD"}, {"sekpel", 3}, {"username", "admin"}});
    row("attestasi_detail", {{"no_att", "100003/01022019/ATT"}, {"nij", "NJ-10010.10001"}, {"nama", "\u0152STERGAARD"}, {"sekpel", 3}});
    // Receipts: the same number twice.
    for (int i = 0; i < 2; ++i)
        row("mpag", {{"no_kwitansi", "1000008/MPUK-LMR/2019-2019/01022019"}, {"periode", "2019-2019"}, {"tgl_bayar", "2019-02-01"},
                     {"total_nominal", 150000.0}, {"username", "admin"}});
    row("mpag_detail", {{"no_kwitansi", "1000008/MPUK-LMR/2019-2019/01022019"}, {"nij", "NJ-10001.10001"}, {"nominal", 150000.0}});
    row("pinjam_barang", {{"no_blanko", "10002/01022019/PBA"}, {"tgl", "2019-02-01"}, {"nama", "ANDR\u00C9"}, {"sekpel", 3}, {"username", "admin"}});
    row("pinjam_barang_detail", {{"no_blanko", "10002/01022019/PBA"}, {"nama_barang", "KURSI"}, {"qty", 10}, {"sts_pinjam", "Pinjam"}});

    row("vote_phmj_validasi", {{"no_validasi", "100001"}, {"tgl_vote", "2019-03-01"}, {"status", "Closed"}});
    row("vote_phmj_validasi_detail", {{"no_validasi", "100001"}, {"nimp", "MJ-10004-1"}, {"pnt_dkn", "Pnt"}, {"nama_gabung", "SITOMPUL"}, {"status", "Y"}, {"sekpel", 3}});
    row("vote_phmj_validasi_detail_temp", {{"nimp", "MJ-10004-1"}, {"pnt_dkn", "Pnt"}, {"nama_gabung", "SITOMPUL"}, {"sekpel", 3}, {"status", "Y"}});
    row("vote_phmj_urutan", {{"jabatan", "Ketua"}});
    row("vote_phmj_pemilihan", {{"nimp", "MJ-10004-1"}, {"pnt_dkn", "Pnt"}, {"nama_gabung", "SITOMPUL"}, {"jabatan", "Ketua"}});

    // A key some installation added of its own.
    q.clear();
    // The key is added after the inserts, so it depends on the two kategori_user rows differing in
    // id_kategori (10 and 30); a duplicate would make the alter fail.
    q.add("alter table kategori_user add primary key (id_kategori)");
    q.execute();

    // A workstation's table left behind by a program that never logged out.
    q.clear();
    // The table is created with an explicit latin1 charset, so contents reads its nij through hex
    // and fromCp1252. Being a base table, it is removed by the next dropTables.
    q.add("create table mpag_detail_temp_3 (id int(11) primary key auto_increment, nij varchar(14) not null, "
          "nominal float not null) engine=InnoDB default charset=latin1");
    q.execute();
    row("mpag_detail_temp_3", {{"nij", "NJ-10001.10001"}, {"nominal", 5000.0}});
}

// Returns every row of each table as 'column=value' cells joined by |, with columns in name order
// and invisible columns skipped. Blobs appear as their md5. latin1 text is fetched as hex and
// decoded with fromCp1252, the same mapping cp1252 used to write it. Columns with no character
// set, such as numbers and dates, are cast to char.
QMap<QString, QStringList> contents(TQuery &q, const QString &database) {
    q.clear();
    q.add("select table_name,column_name,data_type,character_set_name from information_schema.columns "
          "where table_schema=:s and extra not like '%INVISIBLE%' order by table_name,column_name");
    q.param("s").setText(database);
    q.open();
    QMap<QString, QStringList> names, kinds;
    for (q.first(); !q.eof(); q.next()) {
        const QString type = q.field(2).asString();
        QString expr = QStringLiteral("`%1`").arg(q.field(1).asString());
        QString kind = QStringLiteral("plain");
        if (type.contains("blob"))
            expr = QStringLiteral("md5(%1)").arg(expr);
        else if (q.field(3).asString() == QLatin1String("latin1")) {
            expr = QStringLiteral("hex(%1)").arg(expr);
            kind = QStringLiteral("cp1252");
        } else if (q.field(3).isNull())
            expr = QStringLiteral("cast(%1 as char)").arg(expr);
        // The name and the expression share one string and are split on the tab below. kinds holds
        // the matching decode rule at the same index.
        names[q.field(0).asString()] << q.field(1).asString() + '\t' + expr;
        kinds[q.field(0).asString()] << kind;
    }
    QMap<QString, QStringList> out;
    for (auto it = names.begin(); it != names.end(); ++it) {
        QStringList exprs;
        for (const QString &n : *it) exprs << n.section('\t', 1);
        q.clear();
        q.add(QStringLiteral("select %1 from `%2`.`%3`").arg(exprs.join(','), database, it.key()));
        q.open();
        QStringList rows;
        for (q.first(); !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < exprs.size(); ++i) {
                const Field f = q.field(i);
                // SQL NULL is shown as the text NULL and is never passed to fromCp1252.
                QString v = f.isNull() ? QStringLiteral("NULL") : f.asString();
                // Example: a latin1 cell holding byte 0x81 comes back as hex "81". fromHex gives
                // that byte, and fromCp1252 turns it into U+0081.
                if (!f.isNull() && kinds[it.key()][i] == QLatin1String("cp1252")) v = fromCp1252(QByteArray::fromHex(v.toLatin1()));
                cells << (*it)[i].section('\t', 0, 0) + '=' + v;
            }
            rows << cells.join('|');
        }
        // Sorting makes the result independent of the order the server returns rows in. Duplicate
        // rows still appear once each.
        rows.sort();
        out.insert(it.key(), rows);
    }
    return out;
}

// For each table of the database in name order, adds two entries. The first is the create
// statement with its AUTO_INCREMENT counter removed, so the next id value does not count. The
// second is the table name followed by the checksum from checksum table.
QStringList fingerprint(TQuery &q, const QString &database) {
    q.clear();
    q.add("select table_name from information_schema.tables where table_schema=:s order by table_name");
    q.param("s").setText(database);
    q.open();
    QStringList tables;
    for (q.first(); !q.eof(); q.next()) tables << q.field(0).asString();
    QStringList out;
    static const QRegularExpression counter(QStringLiteral(" AUTO_INCREMENT=[0-9]+"));
    for (const QString &t : tables) {
        run(q, QStringLiteral("show create table `%1`.`%2`").arg(database, t));
        out << q.field(1).asString().remove(counter);
        run(q, QStringLiteral("checksum table `%1`.`%2`").arg(database, t));
        // checksum table returns the table name in column 0 and the checksum in column 1.
        out << t + ' ' + q.field(1).asString();
    }
    return out;
}

}  // namespace Earlier
