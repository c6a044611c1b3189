/*
 * Holds the earlier program's whole schema as one raw SQL literal, with a CREATE TABLE statement
 * for each of its tables, and hands it out as text through schemaText(). The statements keep the
 * earlier layout exactly: no primary keys or indexes, every table with DEFAULT CHARSET=latin1,
 * some on MyISAM and some on InnoDB, texts as varchar, pictures as mediumblob, and amounts as
 * double. Column order and sizes follow the earlier tables, so rows filled against them look like
 * what the earlier program left. Nothing here touches a database; the literal is only read.
 */
#include "support/earlier.h"

namespace Earlier {

namespace {

// Every table and column of the earlier program, with the kinds it used:
// texts as varchar in its single-byte code page, pictures as blobs, numbers
// as doubles, no keys at all; some tables MyISAM, some InnoDB.
const char *const kSchema = R"sql(
CREATE TABLE `user` (
  nama varchar(100),
  username varchar(100),
  pswd varchar(100),
  id_kategori varchar(100),
  active varchar(100)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE kategori_user (
  id_kategori varchar(100),
  nm_kategori varchar(100)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE hak_akses (
  id_kategori varchar(100),
  menu varchar(100)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE versi (
  versi varchar(100)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE timeout_ (
  tou int(11)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE check_update_pelkat (
  tgl date
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE urutan_pelkat (
  id int(11),
  pelkat varchar(5)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE gereja (
  nama_gereja varchar(100),
  alamat varchar(255)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE foto_default (
  foto mediumblob,
  foto_nikah mediumblob
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE header_kk (
  nik varchar(8),
  nama_kk varchar(100),
  bpk_ibu_sdr varchar(100),
  alamat varchar(255),
  tgl_input_daftar date,
  sekpel int(11),
  foto mediumblob,
  username varchar(100),
  sts_hidup varchar(100)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE detail_kk (
  nik varchar(8),
  nij varchar(14),
  nama_dpn varchar(100),
  nama_tengah varchar(100),
  nama_blkg varchar(100),
  nama_gabung varchar(100),
  tmpt_lahir varchar(100),
  tgl_lahir date,
  alamat varchar(255),
  no_hp varchar(100),
  suku varchar(100),
  tgl_input date,
  id_card varchar(100),
  no_id_card varchar(100),
  sts_kel varchar(100),
  sex varchar(6),
  sekpel int(11),
  pelkat varchar(5),
  baptis varchar(100),
  tmpt_baptis varchar(100),
  tgl_baptis date,
  sidi varchar(100),
  tmpt_sidi varchar(100),
  tgl_sidi date,
  nikah varchar(5),
  tmpt_nikah varchar(100),
  tgl_nikah date,
  gol_darah varchar(100),
  pend_akhir varchar(100),
  jurusan varchar(100),
  gelar varchar(100),
  pekerjaan varchar(100),
  email varchar(100),
  bhs_asing_1 varchar(100),
  skill varchar(100),
  sts_hidup varchar(100),
  tmpt_meninggal varchar(100),
  tgl_meninggal date,
  foto mediumblob,
  suku_bangsa varchar(100),
  username varchar(100),
  tgl_lahir_now varchar(10),
  id int(11)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE registrasi (
  no_reg varchar(100),
  tgl_reg date,
  nik varchar(8),
  nij varchar(14)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE daftar_baptis (
  no_reg varchar(100),
  internal_eksternal varchar(100),
  nij varchar(14),
  nama_baptis varchar(100),
  tmpt_lahir_baptis varchar(100),
  tgl_lahir_baptis date,
  no_akte_kelahiran varchar(100),
  nij_ayah varchar(100),
  nama_ayah varchar(100),
  tmpt_lahir_ayah varchar(100),
  tgl_lahir_ayah date,
  pekerjaan_ayah varchar(100),
  alamat varchar(255),
  nij_ibu varchar(100),
  nama_ibu varchar(100),
  tmpt_lahir_ibu varchar(100),
  tgl_lahir_ibu date,
  pekerjaan_ibu varchar(100),
  no_akte_nikah varchar(100),
  tgl_pengembalaan date,
  jam_pengembalaan time,
  tgl_pelaksanaan date,
  jam_pelaksanaan varchar(100),
  dilayani_oleh varchar(100),
  no_surat_gereja_luar varchar(100),
  nama_gereja varchar(100),
  nama_kmj varchar(100),
  cp_kartu_warga_jemaat varchar(100),
  cp_akte_lahir varchar(100),
  cp_srt_nkh_grj varchar(100),
  cp_akt_nkh_capil varchar(100),
  biaya_admin varchar(100),
  no_tlp varchar(100),
  sekpel varchar(100),
  validasi varchar(100),
  username varchar(100)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE daftar_katekisasi_sidi (
  no_reg varchar(100),
  internal_eksternal varchar(100),
  nij varchar(14),
  nama_sidi varchar(100),
  tmpt_lahir_sidi varchar(100),
  tgl_lahir_sidi date,
  tmpt_baptis varchar(100),
  tgl_baptis date,
  alamat_sidi varchar(255),
  no_tlp_sidi varchar(100),
  sekpel_sidi varchar(100),
  no_surat_gereja_luar varchar(100),
  asal_gereja_agama_sidi varchar(100),
  nij_ayah varchar(100),
  nama_ayah varchar(100),
  tmpt_lahir_ayah varchar(100),
  tgl_lahir_ayah date,
  pekerjaan_ayah varchar(100),
  alamat_ayah varchar(255),
  sekpel_ayah varchar(100),
  no_tlp_ayah varchar(100),
  asal_gereja_agama_ayah varchar(100),
  nij_ibu varchar(100),
  nama_ibu varchar(100),
  tmpt_lahir_ibu varchar(100),
  tgl_lahir_ibu date,
  pekerjaan_ibu varchar(100),
  sekpel_ibu varchar(100),
  alamat_ibu varchar(255),
  no_tlp_ibu varchar(100),
  asal_gereja_agama_ibu varchar(100),
  tgl_pengembalaan date,
  jam_pengembalaan time,
  tgl_pelaksanaan date,
  jam_pelaksanaan varchar(100),
  dilayani_oleh varchar(100),
  cp_kartu_warga_jemaat varchar(100),
  cp_akte_lahir varchar(100),
  cp_td_pengenal varchar(100),
  `2_lbr_pas_foto` varchar(100),
  cp_srt_bpts varchar(100),
  srt_pernyataan varchar(100),
  biaya_admin varchar(100),
  validasi varchar(100),
  pekerjaan_sidi varchar(100),
  username varchar(100),
  kelas varchar(100)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE daftar_nikah (
  no_reg varchar(100),
  nij_pria varchar(100),
  tmpt_lahir_pria varchar(100),
  tgl_lahir_pria date,
  pekerjaan_pria varchar(100),
  alamat_pria varchar(255),
  sekpel_pria varchar(100),
  no_tlp_pria varchar(100),
  jemaat_pria varchar(100),
  tmpt_baptis_pria varchar(100),
  tgl_baptis_pria date,
  tmpt_sidi_pria varchar(100),
  tgl_sidi_pria date,
  suku_bangsa_pria varchar(100),
  nij_wanita varchar(100),
  tmpt_lahir_wanita varchar(100),
  tgl_lahir_wanita date,
  pekerjaan_wanita varchar(100),
  alamat_wanita varchar(255),
  sekpel_wanita varchar(100),
  no_tlp_wanita varchar(100),
  jemaat_wanita varchar(100),
  tmpt_baptis_wanita varchar(100),
  tgl_baptis_wanita date,
  tmpt_sidi_wanita varchar(100),
  tgl_sidi_wanita date,
  suku_bangsa_wanita varchar(100),
  nij_ayah_pria varchar(100),
  nama_ayah_pria varchar(100),
  tmpt_lahir_ayah_pria varchar(100),
  tgl_lahir_ayah_pria date,
  nij_ibu_pria varchar(100),
  nama_ibu_pria varchar(100),
  tmpt_lahir_ibu_pria varchar(100),
  tgl_lahir_ibu_pria date,
  nama_wali_pria varchar(100),
  tmpt_lahir_wali_pria varchar(100),
  tgl_lahir_wali_pria date,
  nij_ayah_wanita varchar(100),
  nama_ayah_wanita varchar(100),
  tmpt_lahir_ayah_wanita varchar(100),
  tgl_lahir_ayah_wanita date,
  nij_ibu_wanita varchar(100),
  nama_ibu_wanita varchar(100),
  tmpt_lahir_ibu_wanita varchar(100),
  tgl_lahir_ibu_wanita date,
  nama_wali_wanita varchar(100),
  tmpt_lahir_wali_wanita varchar(100),
  tgl_lahir_wali_wanita date,
  nama_saksi_pria varchar(100),
  umur_saksi_pria varchar(100),
  pekerjaan_saksi_pria varchar(100),
  alamat_saksi_pria varchar(255),
  nama_saksi_wanita varchar(100),
  umur_saksi_wanita varchar(100),
  pekerjaan_saksi_wanita varchar(100),
  alamat_saksi_wanita varchar(255),
  tmpt_capil varchar(100),
  tgl_capil date,
  jam_capil time,
  dilayani_oleh_capil varchar(100),
  tmpt_pemberkatan varchar(100),
  tgl_pemberkatan date,
  jam_pemberkatan time,
  dilayani_oleh_pemberkatan varchar(100),
  tmpt_pengembalaan varchar(100),
  tgl_pengembalaan date,
  validasi varchar(100),
  ineks_pria varchar(100),
  ineks_wanita varchar(100),
  ineks_ortu_pria varchar(100),
  ineks_ortu_wanita varchar(100),
  foto mediumblob,
  nama_pria varchar(100),
  nama_wanita varchar(100),
  username varchar(100)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE pendeta (
  nip varchar(100),
  nama_pdt varchar(100),
  nama_istri_suami varchar(100),
  jml_anak varchar(100),
  tmp_lahir varchar(100),
  tgl_lahir date,
  sts_aktif varchar(100),
  tgl_mulai date,
  tgl_selesai date,
  pindah_dari varchar(100),
  no_sk_masuk varchar(100),
  pindah_ke varchar(100),
  no_sk_keluar varchar(100),
  foto mediumblob,
  nama_anak_1 varchar(100),
  nama_anak_2 varchar(100),
  nama_anak_3 varchar(100),
  nama_anak_4 varchar(100),
  nama_anak_5 varchar(100),
  nama_anak_6 varchar(100),
  jabatan varchar(100),
  ktp varchar(100),
  username varchar(100)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE vikaris (
  niv varchar(100),
  nama_vik varchar(100),
  tmp_lahir varchar(100),
  tgl_lahir date,
  masa_vik_ke varchar(100),
  sts_aktif varchar(100),
  tgl_mulai date,
  tgl_selesai date,
  pindah_dari varchar(100),
  no_sk_masuk varchar(100),
  pindah_ke varchar(100),
  no_sk_keluar varchar(100),
  foto mediumblob,
  ktp varchar(100),
  username varchar(100)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE mhs_praktek (
  nim varchar(100),
  nama varchar(100),
  tmp_lahir varchar(100),
  tgl_lahir date,
  no_surat_praktek varchar(100),
  sts_aktif varchar(100),
  tgl_mulai date,
  tgl_selesai date,
  kampus varchar(100),
  foto mediumblob,
  ktp varchar(100),
  username varchar(100)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE majelis (
  nimp varchar(10),
  nij varchar(14),
  pnt_dkn varchar(100),
  periode varchar(100),
  sts_aktif varchar(100),
  tgl_mulai date,
  tgl_selesai date,
  foto mediumblob,
  alasan_selesai varchar(100),
  username varchar(100),
  pswd varchar(100),
  ijin varchar(100),
  id int(11)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE majelis_ijin (
  nimp varchar(10),
  tgl_mulai date,
  tgl_selesai date
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE cuti_majelis (
  nimp varchar(10),
  tgl_mulai date,
  tgl_selesai date,
  tujuan_kegiatan varchar(100),
  alasan varchar(100)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE phmj (
  nimp varchar(10),
  jabatan varchar(100),
  sts_aktif varchar(100),
  tgl_mulai date,
  tgl_selesai date,
  periode varchar(100),
  foto mediumblob,
  username varchar(100)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE majelis_group (
  id int(11),
  nimp varchar(10),
  grup int(11),
  username varchar(100),
  lastupdate date,
  foto mediumblob
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE tema_tahunan (
  periode varchar(100),
  tema varchar(100),
  aktif varchar(100),
  username varchar(100)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE petugas_ibadah (
  tgl date,
  jam varchar(100),
  grup int(11),
  username varchar(100)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE ibadah_minggu (
  kode varchar(100),
  tgl date,
  jam varchar(100),
  tempat varchar(100),
  ayat varchar(100),
  tema_kotbah varchar(100),
  pf varchar(100),
  nama_pf varchar(100),
  nama_gereja varchar(100),
  pianis varchar(100),
  prokantor varchar(100),
  kantoria varchar(100),
  multimedia varchar(100),
  kantong_rutin double,
  kantong_pembangunan double,
  persepuluhan double,
  syukur double,
  rvs double,
  jml_jemaat int(11),
  keterangan varchar(100),
  validasi_1 varchar(100),
  validasi_2 varchar(100),
  soundman1 varchar(100),
  soundman2 varchar(100),
  nip_pf varchar(100),
  username varchar(100),
  kantong_lainlain double
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE ibadah_minggu_detail (
  kode varchar(100),
  nimp varchar(10),
  petugas varchar(3),
  urut int(11),
  id int(11)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE ibadah_hariraya_gerejawi_detail (
  kode varchar(100),
  nimp varchar(10),
  petugas varchar(3),
  urut int(11)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE ibadah_sektor (
  kode varchar(100),
  tgl date,
  jam time,
  sekpel int(11),
  tuan_rumah varchar(100),
  ayat varchar(100),
  tema_kotbah varchar(100),
  pf varchar(100),
  nama_pf varchar(100),
  liturgos varchar(100),
  pkt varchar(100),
  kolekte double,
  syukur double,
  jml_jemaat int(11),
  keterangan varchar(100),
  validasi varchar(100),
  nama_tuan_rumah varchar(100),
  sts_pf varchar(100),
  username varchar(100)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE ibadah_pelkat (
  kode varchar(100),
  tgl date,
  jam time,
  pelkat varchar(5),
  validasi varchar(100),
  total_kolekte double,
  total_syukur double,
  username varchar(100)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE ibadah_pelkat_detail (
  kode varchar(100),
  wilayah varchar(100),
  tuan_rumah varchar(100),
  nama_tuan_rumah varchar(100),
  ayat varchar(100),
  sts_pf varchar(100),
  pf varchar(100),
  nama_pf varchar(100),
  liturgos varchar(100),
  nama_liturgos varchar(100),
  pkt varchar(100),
  nama_pkt varchar(100),
  kolekte double,
  syukur double,
  keterangan varchar(100),
  jml_jemaat int(11),
  sts_tuan_rumah varchar(100),
  tempat varchar(100),
  kelas varchar(100)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE ibadah_pelkat_detail_temp (
  wilayah varchar(100),
  tuan_rumah varchar(100),
  nama_tuan_rumah varchar(100),
  ayat varchar(100),
  sts_pf varchar(100),
  pf varchar(100),
  nama_pf varchar(100),
  liturgos varchar(100),
  nama_liturgos varchar(100),
  pkt varchar(100),
  nama_pkt varchar(100),
  kolekte double,
  syukur double,
  keterangan varchar(100),
  jml_jemaat int(11),
  sts_tuan_rumah varchar(100),
  tempat varchar(100),
  kelas varchar(100)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE ibadah_syukur (
  kode varchar(100),
  tgl date,
  jam time,
  sekpel int(11),
  tuan_rumah varchar(100),
  nij varchar(14),
  ayat varchar(100),
  judul_ibadah varchar(100),
  pf varchar(100),
  nama_pf varchar(100),
  liturgos varchar(100),
  pkt varchar(100),
  kolekte double,
  syukur double,
  keterangan varchar(100),
  validasi varchar(100),
  nama_tuan_rumah varchar(100),
  sts_pf varchar(100),
  username varchar(100),
  jml_jemaat int(11)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE ibadah_hariraya_gerejawi (
  kode varchar(100),
  tgl date,
  jam varchar(100),
  tempat varchar(100),
  ayat varchar(100),
  judul_ibadah varchar(100),
  sts_pf varchar(100),
  pf varchar(100),
  nama_pf varchar(100),
  nama_gereja varchar(100),
  pianis varchar(100),
  prokantor varchar(100),
  kantoria varchar(100),
  multimedia varchar(100),
  kantong_rutin double,
  kantong_pembangunan double,
  persepuluhan double,
  syukur double,
  rvs double,
  jml_jemaat int(11),
  keterangan varchar(100),
  validasi_1 varchar(100),
  validasi_2 varchar(100),
  soundman1 varchar(100),
  soundman2 varchar(100),
  username varchar(100)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE ibadah_hariraya_gerejawi_detail_temp (
  petugas varchar(3),
  nimp varchar(10),
  urut int(11)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE attestasi (
  no_att varchar(100),
  sts_att varchar(100),
  tgl date,
  no_srt_masuk varchar(100),
  nij_nik varchar(100),
  nama varchar(100),
  alamat_lama varchar(255),
  sekpel int(11),
  pindah_ke_dari_jemaat varchar(100),
  alamat_baru varchar(255),
  username varchar(100)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE attestasi_detail (
  no_att varchar(100),
  nij varchar(14),
  nama varchar(50),
  hubungan_keluarga varchar(15),
  tmpt_lahir varchar(50),
  tgl_lahir date,
  sekpel int(11),
  keterangan varchar(100)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE mpag (
  no_kwitansi varchar(100),
  periode varchar(100),
  tgl_bayar date,
  total_nominal double,
  username varchar(100),
  keterangan varchar(100)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE mpag_detail (
  no_kwitansi varchar(100),
  nij varchar(14),
  nominal double
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE pinjam_barang (
  no_blanko varchar(100),
  tgl date,
  sts_peminjam varchar(100),
  nij varchar(14),
  nama varchar(100),
  keperluan varchar(100),
  sekpel int(11),
  sts_lengkap varchar(100),
  username varchar(100)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE pinjam_barang_detail (
  no_blanko varchar(100),
  nama_barang varchar(35),
  qty int(11),
  sts_pinjam varchar(7),
  kondisi_pinjam varchar(100),
  kondisi_kembali varchar(100)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE vote_phmj_validasi (
  no_validasi varchar(100),
  tgl_vote date,
  status varchar(100) default 'Open'
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE vote_phmj_validasi_detail (
  no_validasi varchar(100),
  nimp varchar(10),
  pnt_dkn varchar(100),
  nama_gabung varchar(100),
  status varchar(100),
  sekpel int(11)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE vote_phmj_validasi_detail_temp (
  nimp varchar(10),
  pnt_dkn varchar(100),
  nama_gabung varchar(100),
  sekpel int(11),
  status varchar(100)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE vote_phmj_urutan (
  jabatan varchar(100)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE vote_phmj_pemilihan (
  nimp varchar(10),
  pnt_dkn varchar(100),
  nama_gabung varchar(100),
  jabatan varchar(100)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
)sql";

}  // namespace

// Each statement ends in ";" and no other ";" appears in the literal, not even in the one default
// value ('Open'). A reader that splits the text at ";" therefore gets one CREATE TABLE per piece,
// plus pieces holding only whitespace. A semicolon put inside a default or a comment would cut a
// statement in two. fromLatin1 maps each byte to the character of the same number, which leaves
// the all-ASCII literal unchanged. A non-ASCII character added to the literal would be read byte
// by byte, so each UTF-8 byte of it would become a separate character.
QString schemaText() { return QString::fromLatin1(kSchema); }

}  // namespace Earlier
