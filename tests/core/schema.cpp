// The permanent tables: names and column order as the program inserts them,
// the widths its generated numbers and work lists need, the unique keys the
// running-number helper relies on, and the rows no screen writes.
#include <QTest>

#include "core/dberror.h"
#include "support/fixture.h"

namespace {

// Every permanent table with its columns in insertion order; the further
// columns that only some statements write follow.
struct TableColumns {
    // Name of a permanent table, checked to exist in the current database.
    const char *table;
    // Expected leading columns of the table in definition order, split on single spaces by the
    // data function.
    const char *columns;  // space separated
};

// The test compares each entry as a prefix of the table's columns. A table may therefore have more
// columns after the listed ones, but not fewer, and none in a different order.
const TableColumns kTables[] = {
    {"user", "nama username pswd id_kategori active"},
    {"kategori_user", "id_kategori nm_kategori"},
    {"hak_akses", "id_kategori menu"},
    {"versi", "versi"},
    {"timeout_", "tou"},
    {"check_update_pelkat", "tgl"},
    {"urutan_pelkat", "id pelkat"},
    {"gereja", "nama_gereja alamat"},
    {"foto_default", "foto foto_nikah"},
    {"header_kk", "nik nama_kk bpk_ibu_sdr alamat tgl_input_daftar sekpel foto username sts_hidup"},
    {"detail_kk",
     "nik nij nama_dpn nama_tengah nama_blkg nama_gabung tmpt_lahir tgl_lahir alamat no_hp "
     "suku tgl_input id_card no_id_card sts_kel sex sekpel pelkat baptis tmpt_baptis "
     "tgl_baptis sidi tmpt_sidi tgl_sidi nikah tmpt_nikah tgl_nikah gol_darah pend_akhir "
     "jurusan gelar pekerjaan email bhs_asing_1 skill sts_hidup tmpt_meninggal tgl_meninggal "
     "foto suku_bangsa username tgl_lahir_now id"},
    {"registrasi", "no_reg tgl_reg nik nij"},
    {"daftar_baptis",
     "no_reg internal_eksternal nij nama_baptis tmpt_lahir_baptis tgl_lahir_baptis "
     "no_akte_kelahiran nij_ayah nama_ayah tmpt_lahir_ayah tgl_lahir_ayah pekerjaan_ayah "
     "alamat nij_ibu nama_ibu tmpt_lahir_ibu tgl_lahir_ibu pekerjaan_ibu no_akte_nikah "
     "tgl_pengembalaan jam_pengembalaan tgl_pelaksanaan jam_pelaksanaan dilayani_oleh "
     "no_surat_gereja_luar nama_gereja nama_kmj cp_kartu_warga_jemaat cp_akte_lahir "
     "cp_srt_nkh_grj cp_akt_nkh_capil biaya_admin no_tlp sekpel validasi username"},
    {"daftar_katekisasi_sidi",
     "no_reg internal_eksternal nij nama_sidi tmpt_lahir_sidi tgl_lahir_sidi tmpt_baptis "
     "tgl_baptis alamat_sidi no_tlp_sidi sekpel_sidi no_surat_gereja_luar "
     "asal_gereja_agama_sidi nij_ayah nama_ayah tmpt_lahir_ayah tgl_lahir_ayah pekerjaan_ayah "
     "alamat_ayah sekpel_ayah no_tlp_ayah asal_gereja_agama_ayah nij_ibu nama_ibu "
     "tmpt_lahir_ibu tgl_lahir_ibu pekerjaan_ibu sekpel_ibu alamat_ibu no_tlp_ibu "
     "asal_gereja_agama_ibu tgl_pengembalaan jam_pengembalaan tgl_pelaksanaan jam_pelaksanaan "
     "dilayani_oleh cp_kartu_warga_jemaat cp_akte_lahir cp_td_pengenal 2_lbr_pas_foto "
     "cp_srt_bpts srt_pernyataan biaya_admin validasi pekerjaan_sidi username kelas"},
    {"daftar_nikah",
     "no_reg nij_pria tmpt_lahir_pria tgl_lahir_pria pekerjaan_pria alamat_pria sekpel_pria "
     "no_tlp_pria jemaat_pria tmpt_baptis_pria tgl_baptis_pria tmpt_sidi_pria tgl_sidi_pria "
     "suku_bangsa_pria nij_wanita tmpt_lahir_wanita tgl_lahir_wanita pekerjaan_wanita "
     "alamat_wanita sekpel_wanita no_tlp_wanita jemaat_wanita tmpt_baptis_wanita "
     "tgl_baptis_wanita tmpt_sidi_wanita tgl_sidi_wanita suku_bangsa_wanita nij_ayah_pria "
     "nama_ayah_pria tmpt_lahir_ayah_pria tgl_lahir_ayah_pria nij_ibu_pria nama_ibu_pria "
     "tmpt_lahir_ibu_pria tgl_lahir_ibu_pria nama_wali_pria tmpt_lahir_wali_pria "
     "tgl_lahir_wali_pria nij_ayah_wanita nama_ayah_wanita tmpt_lahir_ayah_wanita "
     "tgl_lahir_ayah_wanita nij_ibu_wanita nama_ibu_wanita tmpt_lahir_ibu_wanita "
     "tgl_lahir_ibu_wanita nama_wali_wanita tmpt_lahir_wali_wanita tgl_lahir_wali_wanita "
     "nama_saksi_pria umur_saksi_pria pekerjaan_saksi_pria alamat_saksi_pria nama_saksi_wanita "
     "umur_saksi_wanita pekerjaan_saksi_wanita alamat_saksi_wanita tmpt_capil tgl_capil "
     "jam_capil dilayani_oleh_capil tmpt_pemberkatan tgl_pemberkatan jam_pemberkatan "
     "dilayani_oleh_pemberkatan tmpt_pengembalaan tgl_pengembalaan validasi ineks_pria "
     "ineks_wanita ineks_ortu_pria ineks_ortu_wanita foto nama_pria nama_wanita username"},
    {"pendeta",
     "nip nama_pdt nama_istri_suami jml_anak tmp_lahir tgl_lahir sts_aktif tgl_mulai "
     "tgl_selesai pindah_dari no_sk_masuk pindah_ke no_sk_keluar foto nama_anak_1 nama_anak_2 "
     "nama_anak_3 nama_anak_4 nama_anak_5 nama_anak_6 jabatan ktp username"},
    {"vikaris",
     "niv nama_vik tmp_lahir tgl_lahir masa_vik_ke sts_aktif tgl_mulai tgl_selesai pindah_dari "
     "no_sk_masuk pindah_ke no_sk_keluar foto ktp username"},
    {"mhs_praktek",
     "nim nama tmp_lahir tgl_lahir no_surat_praktek sts_aktif tgl_mulai tgl_selesai kampus "
     "foto ktp username"},
    {"majelis",
     "nimp nij pnt_dkn periode sts_aktif tgl_mulai tgl_selesai foto alasan_selesai username "
     "pswd ijin id"},
    {"majelis_ijin", "nimp tgl_mulai tgl_selesai"},
    {"cuti_majelis", "nimp tgl_mulai tgl_selesai tujuan_kegiatan alasan"},
    {"phmj", "nimp jabatan sts_aktif tgl_mulai tgl_selesai periode foto username"},
    {"majelis_group", "id nimp grup username lastupdate foto"},
    {"tema_tahunan", "periode tema aktif username"},
    {"petugas_ibadah", "tgl jam grup username"},
    {"ibadah_minggu",
     "kode tgl jam tempat ayat tema_kotbah pf nama_pf nama_gereja pianis prokantor kantoria "
     "multimedia kantong_rutin kantong_pembangunan persepuluhan syukur rvs jml_jemaat "
     "keterangan validasi_1 validasi_2 soundman1 soundman2 nip_pf username kantong_lainlain"},
    {"ibadah_minggu_detail", "kode nimp petugas urut id"},
    {"ibadah_sektor",
     "kode tgl jam sekpel tuan_rumah ayat tema_kotbah pf nama_pf liturgos pkt kolekte syukur "
     "jml_jemaat keterangan validasi nama_tuan_rumah sts_pf username"},
    {"ibadah_pelkat", "kode tgl jam pelkat validasi total_kolekte total_syukur username"},
    {"ibadah_pelkat_detail",
     "kode wilayah tuan_rumah nama_tuan_rumah ayat sts_pf pf nama_pf liturgos nama_liturgos "
     "pkt nama_pkt kolekte syukur keterangan jml_jemaat sts_tuan_rumah tempat kelas"},
    {"ibadah_pelkat_detail_temp",
     "wilayah tuan_rumah nama_tuan_rumah ayat sts_pf pf nama_pf liturgos nama_liturgos pkt "
     "nama_pkt kolekte syukur keterangan jml_jemaat sts_tuan_rumah tempat kelas"},
    {"ibadah_syukur",
     "kode tgl jam sekpel tuan_rumah nij ayat judul_ibadah pf nama_pf liturgos pkt kolekte "
     "syukur keterangan validasi nama_tuan_rumah sts_pf username jml_jemaat"},
    {"ibadah_hariraya_gerejawi",
     "kode tgl jam tempat ayat judul_ibadah sts_pf pf nama_pf nama_gereja pianis prokantor "
     "kantoria multimedia kantong_rutin kantong_pembangunan persepuluhan syukur rvs jml_jemaat "
     "keterangan validasi_1 validasi_2 soundman1 soundman2 username"},
    {"ibadah_hariraya_gerejawi_detail", "kode nimp petugas urut id"},
    {"ibadah_hariraya_gerejawi_detail_temp", "petugas nimp urut"},
    {"attestasi",
     "no_att sts_att tgl no_srt_masuk nij_nik nama alamat_lama sekpel pindah_ke_dari_jemaat "
     "alamat_baru username"},
    {"attestasi_detail", "no_att nij nama hubungan_keluarga tmpt_lahir tgl_lahir sekpel keterangan"},
    {"mpag", "no_kwitansi periode tgl_bayar total_nominal username keterangan"},
    {"mpag_detail", "no_kwitansi nij nominal"},
    {"pinjam_barang", "no_blanko tgl sts_peminjam nij nama keperluan sekpel sts_lengkap username"},
    {"pinjam_barang_detail", "no_blanko nama_barang qty sts_pinjam kondisi_pinjam kondisi_kembali"},
    {"vote_phmj_validasi", "no_validasi tgl_vote status"},
    {"vote_phmj_validasi_detail", "no_validasi nimp pnt_dkn nama_gabung status sekpel"},
    {"vote_phmj_validasi_detail_temp", "nimp pnt_dkn nama_gabung sekpel status"},
    {"vote_phmj_urutan", "jabatan"},
    {"vote_phmj_pemilihan", "nimp pnt_dkn nama_gabung jabatan no_validasi"},
    {"workstation", "id mkey registered"},
    {"sesi_user", "username workstation terakhir"},
};

// columnsOf lists the columns of one table in the current database in ordinal_position order. The
// table name is bound as :tn. An unknown table gives an empty list, which the caller reports as
// missing.
QStringList columnsOf(const QString &table) {
    QStringList out;
    for (const QVariantList &r :
         Fixture::rows(QStringLiteral("select column_name from information_schema.columns "
                                      "where table_schema=database() and table_name=:tn "
                                      "order by ordinal_position"),
                       {{"tn", table}}))
        out << r.value(0).toString();
    return out;
}

}  // namespace

// TestSchema checks the table structure and seeded rows of the database that Fixture::fresh
// rebuilds before each test.
class TestSchema : public QObject {
    Q_OBJECT

  private slots:
    // Each test function and data row starts from a fresh database. Fixed numbers inserted by one
    // row therefore never collide with another row's.
    void init() { Fixture::fresh(); }

    // Each kTables entry becomes one data row named after its table. The column string is split on
    // single spaces, so a doubled space would yield an empty expected column.
    void tableColumnsInOrder_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("expected");
        for (const TableColumns &t : kTables)
            QTest::newRow(t.table) << QString::fromLatin1(t.table)
                                   << QString::fromLatin1(t.columns).split(QLatin1Char(' '));
    }
    void tableColumnsInOrder() {
        QFETCH(QString, table);
        QFETCH(QStringList, expected);
        const QStringList actual = columnsOf(table);
        QVERIFY2(!actual.isEmpty(), qPrintable(table + QStringLiteral(" does not exist")));
        // mid(0, expected.size()) compares only the leading columns. A table with too few columns
        // gives a shorter list and fails the comparison.
        QCOMPARE(actual.mid(0, expected.size()), expected);
    }

    // Where a work list fixes a width, every permanent column of that name is
    // at least as wide, so rows move between them without loss.
    void columnsHoldWorkListWidths_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("onlyIn");  // empty: every table with the column
        QTest::addColumn<int>("width");
        const struct {
            const char *column, *onlyIn;
            int width;
        } rows[] = {
            {"nik", "", 8},
            {"nij", "", 14},
            {"nimp", "", 10},
            {"nama_gabung", "", 100},
            {"sex", "", 6},
            {"pelkat", "", 5},
            {"nikah", "", 5},
            {"petugas", "", 3},
            {"tgl_lahir_now", "", 10},
            {"nama_barang", "", 35},
            {"sts_pinjam", "", 7},
            {"kondisi_pinjam", "", 100},
            {"kondisi_kembali", "", 100},
            {"hubungan_keluarga", "", 15},
            {"keterangan", "attestasi_detail", 100},
            {"nama", "attestasi_detail", 50},
            {"tmpt_lahir", "attestasi_detail", 50},
        };
        for (const auto &r : rows)
            QTest::newRow(r.column) << QString::fromLatin1(r.column) << QString::fromLatin1(r.onlyIn)
                                    << r.width;
    }
    void columnsHoldWorkListWidths() {
        QFETCH(QString, column);
        QFETCH(QString, onlyIn);
        QFETCH(int, width);
        // character_maximum_length is null for columns that are not text. toInt() then gives 0, so
        // a non-text column of a listed name fails the width check.
        const auto found = Fixture::rows(QStringLiteral("select table_name,character_maximum_length "
                                                        "from information_schema.columns "
                                                        "where table_schema=database() and column_name=:cn"),
                                         {{"cn", column}});
        // checked counts the columns actually compared. Without the check after the loop, a
        // misspelt or absent column would pass with nothing compared.
        int checked = 0;
        for (const QVariantList &r : found) {
            const QString table = r.value(0).toString();
            if (!onlyIn.isEmpty() && table != onlyIn) continue;
            ++checked;
            QVERIFY2(r.value(1).toInt() >= width,
                     qPrintable(QStringLiteral("%1.%2 holds %3 characters, needs %4")
                                    .arg(table, column, r.value(1).toString())
                                    .arg(width)));
        }
        QVERIFY(checked > 0);
    }

    // The longest number each register generates fits its column, and a second
    // row with the same number is refused with a duplicate-key error, which the
    // running-number helper answers by taking the next number.
    void generatedNumbersFitAndAreUnique_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("number");
        const struct {
            const char *table, *column, *number;
        } rows[] = {
            {"header_kk", "nik", "NK-99999"},
            {"detail_kk", "nij", "NJ-12345.12345"},
            {"registrasi", "no_reg", "REG-99999-31122099"},
            {"majelis", "nimp", "MJ-99999-2"},
            {"ibadah_minggu", "kode", "IM-31122099-99999"},
            {"ibadah_sektor", "kode", "IS-31122099-99999"},
            {"ibadah_pelkat", "kode", "IP-31122099-99999"},
            {"ibadah_syukur", "kode", "IY-31122099-99999"},
            {"ibadah_hariraya_gerejawi", "kode", "IG-31122099-99999"},
            {"attestasi", "no_att", "999999/31122099/ATT"},
            {"mpag", "no_kwitansi", "2999999/MPUK-LMR/2026-2026/31122099"},
            {"pinjam_barang", "no_blanko", "99999/31122099/PBA"},
            {"vote_phmj_validasi", "no_validasi", "999999"},
            {"daftar_baptis", "no_reg", "99999/31122099/BPT"},
            {"daftar_katekisasi_sidi", "no_reg", "99999/31122099/KTS"},
            {"daftar_nikah", "no_reg", "99999/31122099/NKH"},
            {"user", "username", "bendahara.sektor10"},
        };
        for (const auto &r : rows)
            QTest::newRow(QByteArray(r.table) + '.' + r.column)
                << QString::fromLatin1(r.table) << QString::fromLatin1(r.column)
                << QString::fromLatin1(r.number);
    }
    void generatedNumbersFitAndAreUnique() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, number);
        // Table and column names come from the test's own list above.
        const QString insert = QStringLiteral("insert into `%1`(%2)values(:nr)").arg(table, column);
        // Any DbError from the first insert fails the row with the server's message, which tells a
        // width problem from a missing table or column.
        try {
            Fixture::exec(insert, {{"nr", number}});
        } catch (const DbError &e) {
            QFAIL(qPrintable(e.message()));
        }
        // Reading the value back compares the full text, so a value stored shortened would also
        // fail here.
        QCOMPARE(Fixture::scalar(QStringLiteral("select %2 from `%1`").arg(table, column)).toString(),
                 number);
        try {
            // The same value inserted a second time must be refused as a duplicate key. This
            // proves the column carries a unique key, which the running-number helper relies on.
            Fixture::exec(insert, {{"nr", number}});
            QFAIL("a second row with the same number was stored");
        } catch (const DbError &e) {
            QVERIFY2(e.isDuplicateKey(), qPrintable(e.message()));
        }
    }

    // The election insert names no status; the column's default opens it.
    void newElectionIsOpen() {
        try {
            TDM &dm = Fixture::dm();
            dm.Q1.clear();
            // The insert sets no status column. The select below then finds the row only if the
            // column's default is Open.
            dm.Q1.add("insert into vote_phmj_validasi(no_validasi,tgl_vote)values(:nv,:tg)");
            dm.Q1.param("nv").setText("100000");
            dm.Q1.param("tg").setDate(QDate(2026, 12, 16));
            dm.Q1.execute();
            dm.Q5.clear();
            dm.Q5.add("select no_validasi from vote_phmj_validasi");
            dm.Q5.add("where status=:st");
            dm.Q5.param("st").setText("Open");
            dm.Q5.open();
            // Exactly one row with status Open shows the default was applied to the row just
            // inserted.
            QCOMPARE(dm.Q5.recordCount(), 1);
            QCOMPARE(dm.Q5.field("no_validasi").asString(), QStringLiteral("100000"));
        } catch (const DbError &e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    // Each kind of value comes back as it was stored: the zero date of member
    // rows, times of day, money with decimals, whole numbers and photo bytes.
    void valuesKeepTheirKind() {
        try {
            TDM &dm = Fixture::dm();
            // The explicit length of 14 keeps the bytes after the embedded zero bytes. A
            // QByteArray built from a char pointer alone would stop at the first zero.
            const QByteArray photo("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\xFF\xD9", 14);
            dm.Q1.clear();
            dm.Q1.add("insert into detail_kk(nik,nij,tgl_baptis,sekpel,foto)values(:ni,:nj,:tb,:se,:fo)");
            dm.Q1.param("ni").setText("NK-10000");
            dm.Q1.param("nj").setText("NJ-10000.10000");
            // The date bound here is the one Fmt::zeroDate returns. asDate must give it back
            // unchanged rather than as a null date.
            dm.Q1.param("tb").setDate(QDate(1899, 12, 30));
            // sekpel is bound as the text "10" but read back with asInteger as 10.
            dm.Q1.param("se").setText("10");
            dm.Q1.param("fo").setBlob(photo);
            dm.Q1.execute();
            dm.Q1.clear();
            dm.Q1.add("insert into ibadah_sektor(kode,jam,kolekte,jml_jemaat)values(:ko,:jam,:kol,:jj)");
            dm.Q1.param("ko").setText("IS-16122026-10000");
            dm.Q1.param("jam").setTime(QTime(18, 30));
            // 1250500.5 is exactly representable as a double. The exact QCOMPARE below therefore
            // fails only if the column drops the decimal.
            dm.Q1.param("kol").setFloat(1250500.5);
            dm.Q1.param("jj").setInteger(87);
            dm.Q1.execute();

            dm.Q2.clear();
            dm.Q2.add("select * from detail_kk");
            dm.Q2.open();
            QCOMPARE(dm.Q2.field("tgl_baptis").asDate(), QDate(1899, 12, 30));
            QCOMPARE(dm.Q2.field("sekpel").asInteger(), qint64(10));
            QCOMPARE(dm.Q2.field("foto").asBytes(), photo);
            dm.Q2.clear();
            dm.Q2.add("select * from ibadah_sektor");
            dm.Q2.open();
            QCOMPARE(dm.Q2.field("jam").asTime(), QTime(18, 30));
            QCOMPARE(dm.Q2.field("kolekte").asFloat(), 1250500.5);
            QCOMPARE(dm.Q2.field("jml_jemaat").asInteger(), qint64(87));
        } catch (const DbError &e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    // Rows read in insertion order get an increasing id without naming it.
    void insertionOrderIds_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("detail_kk") << "detail_kk"
                                   << "nij";
        QTest::newRow("majelis") << "majelis"
                                 << "nimp";
        QTest::newRow("ibadah_minggu_detail") << "ibadah_minggu_detail"
                                              << "kode";
        QTest::newRow("ibadah_hariraya_gerejawi_detail") << "ibadah_hariraya_gerejawi_detail"
                                                         << "kode";
    }
    void insertionOrderIds() {
        try {
            QFETCH(QString, table);
            QFETCH(QString, column);
            // The values are inserted in a non-alphabetical order. Ordering by id must reproduce
            // that order, so id grows with insertion and not with the value.
            const QStringList values{"C-3", "A-1", "B-2"};
            for (const QString &v : values)
                Fixture::exec(QStringLiteral("insert into `%1`(%2)values(:v)").arg(table, column),
                              {{"v", v}});
            QStringList inOrder;
            for (const QVariantList &r :
                 Fixture::rows(QStringLiteral("select %2 from `%1` order by id").arg(table, column)))
                inOrder << r.value(0).toString();
            QCOMPARE(inOrder, values);
        } catch (const DbError &e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    // The rows no screen writes: the admitted version, the order of the
    // groups, the nine user categories and the administrators' right.
    void referenceRows() {
        // The version table must hold exactly one row with the admitted version string.
        QCOMPARE(Fixture::scalar("select count(*) from versi where versi=:ve", {{"ve", "1.5.22"}}).toInt(),
                 1);

        QStringList groups;
        // Ordering by id must give the six groups in their fixed display order, not
        // alphabetically.
        for (const QVariantList &r : Fixture::rows("select pelkat from urutan_pelkat order by id"))
            groups << r.value(0).toString();
        QCOMPARE(groups, QStringList({"PA", "PT", "GP", "PKP", "PKB", "PKLU"}));

        QStringList categories;
        for (const QVariantList &r :
             Fixture::rows("select id_kategori,nm_kategori from kategori_user order by id_kategori"))
            categories << r.value(0).toString() + QLatin1Char(' ') + r.value(1).toString();
        QCOMPARE(categories, QStringList({"10 Admin", "20 Kepala Kantor", "30 Pegawai", "40 Keuangan",
                                          "50 KMJ", "60 PJ", "70 PHMJ", "80 Majelis", "90 BPPJ"}));

        // The comma join pairs each right with its category. Exactly one right must exist, and it
        // must belong to the Admin category.
        const auto rights = Fixture::rows(
            "select h.menu,k.nm_kategori from hak_akses h,kategori_user k "
            "where h.id_kategori=k.id_kategori");
        QCOMPARE(rights.size(), 1);
        QCOMPARE(rights.first().value(0).toString(), QStringLiteral("Semua Menu"));
        QCOMPARE(rights.first().value(1).toString(), QStringLiteral("Admin"));

        // At least one timeout row must exist, and the user table starts empty, so no account
        // exists until one is created.
        QVERIFY(!Fixture::rows("select tou from timeout_").isEmpty());
        QCOMPARE(Fixture::scalar("select count(*) from user").toInt(), 0);
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because TestSchema is a Q_OBJECT class
// declared in this .cpp file.
QTEST_MAIN(TestSchema)
#include "schema.moc"
