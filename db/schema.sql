-- TIRONA permanent tables.
-- Columns stand in the order in which the program inserts them. Columns that only some
-- statements write, or that the program only reads, follow.
-- Every column is nullable unless stated. A missing date in member rows is written as
-- 1899-12-30 by the program, never NULL.
-- Generated numbers carry a UNIQUE key in their owning table: the running-number helper
-- takes the next number when an insert hits a duplicate key, so two workstations saving
-- at the same moment never store the same number. Where the running sequence sits inside
-- a code with a date, suffix or period, the invisible generated column urut_<column> holds
-- the sequence alone, with its own UNIQUE key, so the sequence stays distinct across every
-- date; the helper reads the newest number as its highest value.
-- Every table has a primary key, as a cluster needs: its own id where it has one, else an
-- invisible row_id, so that "select *" and inserts without a column list are unchanged.
-- The loader splits this file at a semicolon that ends a line. Keep one statement per
-- semicolon, comments as whole lines only.

-- Access and profile tables

CREATE TABLE `user` (
  nama varchar(100),
  username varchar(50),
  pswd varchar(128),
  id_kategori varchar(10),
  active varchar(10),
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  UNIQUE KEY uq_user_username (username)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE kategori_user (
  id_kategori varchar(10),
  nm_kategori varchar(50),
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  UNIQUE KEY uq_kategori_user_id (id_kategori)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE hak_akses (
  id_kategori varchar(10),
  menu varchar(50),
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  UNIQUE KEY uq_hak_akses_kategori_menu (id_kategori, menu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE versi (
  versi varchar(20),
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE timeout_ (
  tou int,
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One row per day on which the member maintenance started; the unique day
-- lets only one workstation start it.
CREATE TABLE check_update_pelkat (
  tgl date,
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  UNIQUE KEY uq_check_update_pelkat_tgl (tgl)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE urutan_pelkat (
  id int NOT NULL,
  pelkat varchar(10),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE gereja (
  nama_gereja varchar(100),
  alamat varchar(255),
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE foto_default (
  foto longblob,
  foto_nikah longblob,
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Failed login passwords (jenis 'login', kunci = the typed user name, known or
-- not) and worship PINs (jenis 'pin', kunci = the council number) in a row,
-- by the server's clock: a few lock the check for some minutes.

CREATE TABLE percobaan_gagal (
  jenis varchar(10) NOT NULL,
  kunci varchar(100) NOT NULL,
  jumlah int NOT NULL,
  terakhir datetime NOT NULL,
  PRIMARY KEY (jenis, kunci)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Open sessions: the workstation whose session set a user's `active` flag and
-- when that session last sent its keep-alive (the server's clock).

CREATE TABLE sesi_user (
  username varchar(50) NOT NULL,
  workstation int NOT NULL,
  terakhir datetime NOT NULL,
  PRIMARY KEY (username)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Workstations sharing the database: the row id is the workstation number.

CREATE TABLE workstation (
  id int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  mkey varchar(191) NOT NULL UNIQUE,
  registered datetime
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Register tables

CREATE TABLE header_kk (
  nik varchar(30),
  nama_kk varchar(100),
  bpk_ibu_sdr varchar(10),
  alamat varchar(255),
  tgl_input_daftar date,
  sekpel int,
  foto longblob,
  username varchar(50),
  sts_hidup varchar(20),
  versi_baris int unsigned NOT NULL DEFAULT 0 INVISIBLE,
  urut_nik bigint unsigned AS (if(substring_index(substring_index(nik,'-',2),'-',-1) regexp '^[0-9]+$', cast(substring_index(substring_index(nik,'-',2),'-',-1) as unsigned), NULL)) PERSISTENT INVISIBLE,
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  UNIQUE KEY uq_header_kk_nik (nik),
  UNIQUE KEY uq_header_kk_urut (urut_nik)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE detail_kk (
  nik varchar(30),
  nij varchar(30),
  nama_dpn varchar(50),
  nama_tengah varchar(50),
  nama_blkg varchar(50),
  nama_gabung varchar(160),
  tmpt_lahir varchar(100),
  tgl_lahir date,
  alamat varchar(255),
  no_hp varchar(50),
  suku varchar(50),
  tgl_input date,
  id_card varchar(20),
  no_id_card varchar(50),
  sts_kel varchar(30),
  sex varchar(10),
  sekpel int,
  pelkat varchar(10),
  baptis varchar(10),
  tmpt_baptis varchar(100),
  tgl_baptis date,
  sidi varchar(10),
  tmpt_sidi varchar(100),
  tgl_sidi date,
  nikah varchar(10),
  tmpt_nikah varchar(100),
  tgl_nikah date,
  gol_darah varchar(10),
  pend_akhir varchar(50),
  jurusan varchar(100),
  gelar varchar(50),
  pekerjaan varchar(100),
  email varchar(100),
  bhs_asing_1 varchar(50),
  skill varchar(100),
  sts_hidup varchar(20),
  tmpt_meninggal varchar(100),
  tgl_meninggal date,
  foto longblob,
  suku_bangsa varchar(10),
  username varchar(50),
  tgl_lahir_now varchar(10),
  id int NOT NULL AUTO_INCREMENT,
  versi_baris int unsigned NOT NULL DEFAULT 0 INVISIBLE,
  nama_terindeks varchar(160) INVISIBLE,
  nama_basi tinyint AS (not (cast(nama_terindeks as binary) <=> cast(nama_gabung as binary))) PERSISTENT INVISIBLE,
  PRIMARY KEY (id),
  UNIQUE KEY uq_detail_kk_nij (nij),
  KEY ix_detail_kk_nik (nik),
  KEY ix_detail_kk_nama_gabung (nama_gabung),
  KEY ix_detail_kk_hidup_sekpel (sts_hidup, sekpel, nama_gabung),
  KEY ix_detail_kk_hidup_pelkat (sts_hidup, pelkat, nama_gabung),
  KEY ix_detail_kk_hidup_nik (sts_hidup, nik, nij, sekpel),
  KEY ix_detail_kk_nama_basi (nama_basi)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The pieces of each member's name (detail_kk.id): the run of three
-- characters at each position (two and one at the end), in the
-- name's collation: the member picker finds the few members that can hold a
-- typed text through its rare pieces. detail_kk.nama_terindeks is the name
-- the pieces were cut from; a member whose name differs from it (written by
-- anything that does not keep the pieces) has nama_basi set and is read
-- whatever its pieces.
CREATE TABLE nama_trigram (
  id int NOT NULL,
  tri varchar(3) NOT NULL,
  PRIMARY KEY (id, tri),
  KEY ix_nama_trigram_tri (tri)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE registrasi (
  no_reg varchar(30),
  tgl_reg date,
  nik varchar(30),
  nij varchar(30),
  urut_no_reg bigint unsigned AS (if(substring_index(substring_index(no_reg,'-',2),'-',-1) regexp '^[0-9]+$', cast(substring_index(substring_index(no_reg,'-',2),'-',-1) as unsigned), NULL)) PERSISTENT INVISIBLE,
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  UNIQUE KEY uq_registrasi_no_reg (no_reg),
  KEY ix_registrasi_tgl_reg (tgl_reg),
  KEY ix_registrasi_nij (nij),
  UNIQUE KEY uq_registrasi_urut (urut_no_reg)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Registration tables

CREATE TABLE daftar_baptis (
  no_reg varchar(30),
  internal_eksternal varchar(20),
  nij varchar(30),
  nama_baptis varchar(100),
  tmpt_lahir_baptis varchar(100),
  tgl_lahir_baptis date,
  no_akte_kelahiran varchar(50),
  nij_ayah varchar(30),
  nama_ayah varchar(100),
  tmpt_lahir_ayah varchar(100),
  tgl_lahir_ayah date,
  pekerjaan_ayah varchar(100),
  alamat varchar(255),
  nij_ibu varchar(30),
  nama_ibu varchar(100),
  tmpt_lahir_ibu varchar(100),
  tgl_lahir_ibu date,
  pekerjaan_ibu varchar(100),
  no_akte_nikah varchar(50),
  tgl_pengembalaan date,
  jam_pengembalaan time,
  tgl_pelaksanaan date,
  jam_pelaksanaan varchar(50),
  dilayani_oleh varchar(100),
  no_surat_gereja_luar varchar(50),
  nama_gereja varchar(100),
  nama_kmj varchar(100),
  cp_kartu_warga_jemaat varchar(5),
  cp_akte_lahir varchar(5),
  cp_srt_nkh_grj varchar(5),
  cp_akt_nkh_capil varchar(5),
  biaya_admin varchar(30),
  no_tlp varchar(50),
  sekpel varchar(10),
  validasi varchar(10),
  username varchar(50),
  urut_no_reg bigint unsigned AS (if(substring_index(substring_index(no_reg,'/',1),'/',-1) regexp '^[0-9]+$', cast(substring_index(substring_index(no_reg,'/',1),'/',-1) as unsigned), NULL)) PERSISTENT INVISIBLE,
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  UNIQUE KEY uq_daftar_baptis_no_reg (no_reg),
  KEY ix_daftar_baptis_nij (nij),
  UNIQUE KEY uq_daftar_baptis_urut (urut_no_reg)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE daftar_katekisasi_sidi (
  no_reg varchar(30),
  internal_eksternal varchar(20),
  nij varchar(30),
  nama_sidi varchar(100),
  tmpt_lahir_sidi varchar(100),
  tgl_lahir_sidi date,
  tmpt_baptis varchar(100),
  tgl_baptis date,
  alamat_sidi varchar(255),
  no_tlp_sidi varchar(50),
  sekpel_sidi varchar(10),
  no_surat_gereja_luar varchar(50),
  asal_gereja_agama_sidi varchar(100),
  nij_ayah varchar(30),
  nama_ayah varchar(100),
  tmpt_lahir_ayah varchar(100),
  tgl_lahir_ayah date,
  pekerjaan_ayah varchar(100),
  alamat_ayah varchar(255),
  sekpel_ayah varchar(10),
  no_tlp_ayah varchar(50),
  asal_gereja_agama_ayah varchar(100),
  nij_ibu varchar(30),
  nama_ibu varchar(100),
  tmpt_lahir_ibu varchar(100),
  tgl_lahir_ibu date,
  pekerjaan_ibu varchar(100),
  sekpel_ibu varchar(10),
  alamat_ibu varchar(255),
  no_tlp_ibu varchar(50),
  asal_gereja_agama_ibu varchar(100),
  tgl_pengembalaan date,
  jam_pengembalaan time,
  tgl_pelaksanaan date,
  jam_pelaksanaan varchar(50),
  dilayani_oleh varchar(100),
  cp_kartu_warga_jemaat varchar(5),
  cp_akte_lahir varchar(5),
  cp_td_pengenal varchar(5),
  `2_lbr_pas_foto` varchar(5),
  cp_srt_bpts varchar(5),
  srt_pernyataan varchar(5),
  biaya_admin varchar(30),
  validasi varchar(10),
  pekerjaan_sidi varchar(100),
  username varchar(50),
  kelas varchar(30),
  urut_no_reg bigint unsigned AS (if(substring_index(substring_index(no_reg,'/',1),'/',-1) regexp '^[0-9]+$', cast(substring_index(substring_index(no_reg,'/',1),'/',-1) as unsigned), NULL)) PERSISTENT INVISIBLE,
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  UNIQUE KEY uq_daftar_katekisasi_sidi_no_reg (no_reg),
  KEY ix_daftar_katekisasi_sidi_nij (nij),
  UNIQUE KEY uq_daftar_katekisasi_sidi_urut (urut_no_reg)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE daftar_nikah (
  no_reg varchar(30),
  nij_pria varchar(30),
  tmpt_lahir_pria varchar(100),
  tgl_lahir_pria date,
  pekerjaan_pria varchar(100),
  alamat_pria varchar(255),
  sekpel_pria varchar(10),
  no_tlp_pria varchar(50),
  jemaat_pria varchar(100),
  tmpt_baptis_pria varchar(100),
  tgl_baptis_pria date,
  tmpt_sidi_pria varchar(100),
  tgl_sidi_pria date,
  suku_bangsa_pria varchar(10),
  nij_wanita varchar(30),
  tmpt_lahir_wanita varchar(100),
  tgl_lahir_wanita date,
  pekerjaan_wanita varchar(100),
  alamat_wanita varchar(255),
  sekpel_wanita varchar(10),
  no_tlp_wanita varchar(50),
  jemaat_wanita varchar(100),
  tmpt_baptis_wanita varchar(100),
  tgl_baptis_wanita date,
  tmpt_sidi_wanita varchar(100),
  tgl_sidi_wanita date,
  suku_bangsa_wanita varchar(10),
  nij_ayah_pria varchar(30),
  nama_ayah_pria varchar(100),
  tmpt_lahir_ayah_pria varchar(100),
  tgl_lahir_ayah_pria date,
  nij_ibu_pria varchar(30),
  nama_ibu_pria varchar(100),
  tmpt_lahir_ibu_pria varchar(100),
  tgl_lahir_ibu_pria date,
  nama_wali_pria varchar(100),
  tmpt_lahir_wali_pria varchar(100),
  tgl_lahir_wali_pria date,
  nij_ayah_wanita varchar(30),
  nama_ayah_wanita varchar(100),
  tmpt_lahir_ayah_wanita varchar(100),
  tgl_lahir_ayah_wanita date,
  nij_ibu_wanita varchar(30),
  nama_ibu_wanita varchar(100),
  tmpt_lahir_ibu_wanita varchar(100),
  tgl_lahir_ibu_wanita date,
  nama_wali_wanita varchar(100),
  tmpt_lahir_wali_wanita varchar(100),
  tgl_lahir_wali_wanita date,
  nama_saksi_pria varchar(100),
  umur_saksi_pria varchar(10),
  pekerjaan_saksi_pria varchar(100),
  alamat_saksi_pria varchar(255),
  nama_saksi_wanita varchar(100),
  umur_saksi_wanita varchar(10),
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
  validasi varchar(10),
  ineks_pria varchar(20),
  ineks_wanita varchar(20),
  ineks_ortu_pria varchar(20),
  ineks_ortu_wanita varchar(20),
  foto longblob,
  nama_pria varchar(100),
  nama_wanita varchar(100),
  username varchar(50),
  urut_no_reg bigint unsigned AS (if(substring_index(substring_index(no_reg,'/',1),'/',-1) regexp '^[0-9]+$', cast(substring_index(substring_index(no_reg,'/',1),'/',-1) as unsigned), NULL)) PERSISTENT INVISIBLE,
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  UNIQUE KEY uq_daftar_nikah_no_reg (no_reg),
  KEY ix_daftar_nikah_nij_pria (nij_pria),
  KEY ix_daftar_nikah_nij_wanita (nij_wanita),
  UNIQUE KEY uq_daftar_nikah_urut (urut_no_reg)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Officer tables

CREATE TABLE pendeta (
  nip varchar(50),
  nama_pdt varchar(100),
  nama_istri_suami varchar(100),
  jml_anak varchar(10),
  tmp_lahir varchar(100),
  tgl_lahir date,
  sts_aktif varchar(20),
  tgl_mulai date,
  tgl_selesai date,
  pindah_dari varchar(100),
  no_sk_masuk varchar(100),
  pindah_ke varchar(100),
  no_sk_keluar varchar(100),
  foto longblob,
  nama_anak_1 varchar(100),
  nama_anak_2 varchar(100),
  nama_anak_3 varchar(100),
  nama_anak_4 varchar(100),
  nama_anak_5 varchar(100),
  nama_anak_6 varchar(100),
  jabatan varchar(50),
  ktp varchar(50),
  username varchar(50),
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  KEY ix_pendeta_nip (nip)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE vikaris (
  niv varchar(50),
  nama_vik varchar(100),
  tmp_lahir varchar(100),
  tgl_lahir date,
  masa_vik_ke varchar(10),
  sts_aktif varchar(20),
  tgl_mulai date,
  tgl_selesai date,
  pindah_dari varchar(100),
  no_sk_masuk varchar(100),
  pindah_ke varchar(100),
  no_sk_keluar varchar(100),
  foto longblob,
  ktp varchar(50),
  username varchar(50),
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  KEY ix_vikaris_niv (niv)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE mhs_praktek (
  nim varchar(50),
  nama varchar(100),
  tmp_lahir varchar(100),
  tgl_lahir date,
  no_surat_praktek varchar(100),
  sts_aktif varchar(20),
  tgl_mulai date,
  tgl_selesai date,
  kampus varchar(100),
  foto longblob,
  ktp varchar(50),
  username varchar(50),
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  KEY ix_mhs_praktek_nim (nim)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The council number's five digits count over both sexes (MJ-10000-1 and MJ-10000-2
-- never both exist): the unique key on urut_nimp holds that for concurrent saves.
CREATE TABLE majelis (
  nimp varchar(30),
  nij varchar(30),
  pnt_dkn varchar(10),
  periode varchar(20),
  sts_aktif varchar(20),
  tgl_mulai date,
  tgl_selesai date,
  foto longblob,
  alasan_selesai varchar(255),
  username varchar(50),
  pswd varchar(128),
  ijin varchar(20),
  id int NOT NULL AUTO_INCREMENT,
  urut_nimp bigint unsigned AS (if(substring_index(substring_index(nimp,'-',2),'-',-1) regexp '^[0-9]+$', cast(substring_index(substring_index(nimp,'-',2),'-',-1) as unsigned), NULL)) PERSISTENT INVISIBLE,
  PRIMARY KEY (id),
  UNIQUE KEY uq_majelis_nimp (nimp),
  KEY ix_majelis_nij (nij),
  UNIQUE KEY uq_majelis_urut (urut_nimp)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE majelis_ijin (
  nimp varchar(30),
  tgl_mulai date,
  tgl_selesai date,
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  KEY ix_majelis_ijin_nimp (nimp)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE cuti_majelis (
  nimp varchar(30),
  tgl_mulai date,
  tgl_selesai date,
  tujuan_kegiatan varchar(255),
  alasan varchar(255),
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  KEY ix_cuti_majelis_nimp (nimp)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE phmj (
  nimp varchar(30),
  jabatan varchar(50),
  sts_aktif varchar(20),
  tgl_mulai date,
  tgl_selesai date,
  periode varchar(20),
  foto longblob,
  username varchar(50),
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  KEY ix_phmj_nimp (nimp)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- majelis_group.id is the id of the council row (majelis.id), copied by the random grouping
-- and left empty by the manual save. It is not a running number of this table.
CREATE TABLE majelis_group (
  id int,
  nimp varchar(30),
  grup int,
  username varchar(50),
  lastupdate date,
  foto longblob,
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  KEY ix_majelis_group_id (id),
  KEY ix_majelis_group_nimp (nimp),
  KEY ix_majelis_group_grup (grup)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE tema_tahunan (
  periode varchar(20),
  tema varchar(255),
  aktif varchar(10),
  username varchar(50),
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  -- One theme per period: two workstations saving the same new period at
  -- once meet here, and the later save is retried as a change.
  UNIQUE KEY uq_tema_tahunan_periode (periode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE petugas_ibadah (
  tgl date,
  jam varchar(50),
  grup int,
  username varchar(50),
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  KEY ix_petugas_ibadah_tgl (tgl)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Worship tables

CREATE TABLE ibadah_minggu (
  kode varchar(30),
  tgl date,
  jam varchar(50),
  tempat varchar(100),
  ayat varchar(255),
  tema_kotbah varchar(255),
  pf varchar(50),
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
  jml_jemaat int,
  keterangan varchar(255),
  validasi_1 varchar(50),
  validasi_2 varchar(50),
  soundman1 varchar(100),
  soundman2 varchar(100),
  nip_pf varchar(50),
  username varchar(50),
  kantong_lainlain double,
  versi_baris int unsigned NOT NULL DEFAULT 0 INVISIBLE,
  urut_kode bigint unsigned AS (if(substring_index(substring_index(kode,'-',3),'-',-1) regexp '^[0-9]+$', cast(substring_index(substring_index(kode,'-',3),'-',-1) as unsigned), NULL)) PERSISTENT INVISIBLE,
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  UNIQUE KEY uq_ibadah_minggu_kode (kode),
  KEY ix_ibadah_minggu_tgl (tgl),
  UNIQUE KEY uq_ibadah_minggu_urut (urut_kode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE ibadah_minggu_detail (
  kode varchar(30),
  nimp varchar(30),
  petugas varchar(10),
  urut int,
  id int NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (id),
  KEY ix_ibadah_minggu_detail_kode (kode),
  KEY ix_ibadah_minggu_detail_nimp (nimp)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE ibadah_sektor (
  kode varchar(30),
  tgl date,
  jam time,
  sekpel int,
  tuan_rumah varchar(50),
  ayat varchar(255),
  tema_kotbah varchar(255),
  pf varchar(50),
  nama_pf varchar(100),
  liturgos varchar(100),
  pkt varchar(100),
  kolekte double,
  syukur double,
  jml_jemaat int,
  keterangan varchar(255),
  validasi varchar(50),
  nama_tuan_rumah varchar(100),
  sts_pf varchar(30),
  username varchar(50),
  versi_baris int unsigned NOT NULL DEFAULT 0 INVISIBLE,
  urut_kode bigint unsigned AS (if(substring_index(substring_index(kode,'-',3),'-',-1) regexp '^[0-9]+$', cast(substring_index(substring_index(kode,'-',3),'-',-1) as unsigned), NULL)) PERSISTENT INVISIBLE,
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  UNIQUE KEY uq_ibadah_sektor_kode (kode),
  KEY ix_ibadah_sektor_tgl (tgl),
  UNIQUE KEY uq_ibadah_sektor_urut (urut_kode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE ibadah_pelkat (
  kode varchar(30),
  tgl date,
  jam time,
  pelkat varchar(10),
  validasi varchar(50),
  total_kolekte double,
  total_syukur double,
  username varchar(50),
  versi_baris int unsigned NOT NULL DEFAULT 0 INVISIBLE,
  urut_kode bigint unsigned AS (if(substring_index(substring_index(kode,'-',3),'-',-1) regexp '^[0-9]+$', cast(substring_index(substring_index(kode,'-',3),'-',-1) as unsigned), NULL)) PERSISTENT INVISIBLE,
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  UNIQUE KEY uq_ibadah_pelkat_kode (kode),
  KEY ix_ibadah_pelkat_tgl (tgl),
  UNIQUE KEY uq_ibadah_pelkat_urut (urut_kode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE ibadah_pelkat_detail (
  kode varchar(30),
  wilayah varchar(100),
  tuan_rumah varchar(50),
  nama_tuan_rumah varchar(100),
  ayat varchar(255),
  sts_pf varchar(30),
  pf varchar(50),
  nama_pf varchar(100),
  liturgos varchar(50),
  nama_liturgos varchar(100),
  pkt varchar(50),
  nama_pkt varchar(100),
  kolekte double,
  syukur double,
  keterangan varchar(255),
  jml_jemaat int,
  sts_tuan_rumah varchar(30),
  tempat varchar(100),
  kelas varchar(30),
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  KEY ix_ibadah_pelkat_detail_kode (kode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE ibadah_pelkat_detail_temp (
  wilayah varchar(100),
  tuan_rumah varchar(50),
  nama_tuan_rumah varchar(100),
  ayat varchar(255),
  sts_pf varchar(30),
  pf varchar(50),
  nama_pf varchar(100),
  liturgos varchar(50),
  nama_liturgos varchar(100),
  pkt varchar(50),
  nama_pkt varchar(100),
  kolekte double,
  syukur double,
  keterangan varchar(255),
  jml_jemaat int,
  sts_tuan_rumah varchar(30),
  tempat varchar(100),
  kelas varchar(30),
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE ibadah_syukur (
  kode varchar(30),
  tgl date,
  jam time,
  sekpel int,
  tuan_rumah varchar(50),
  nij varchar(30),
  ayat varchar(255),
  judul_ibadah varchar(100),
  pf varchar(50),
  nama_pf varchar(100),
  liturgos varchar(100),
  pkt varchar(100),
  kolekte double,
  syukur double,
  keterangan varchar(255),
  validasi varchar(50),
  nama_tuan_rumah varchar(100),
  sts_pf varchar(30),
  username varchar(50),
  jml_jemaat int,
  versi_baris int unsigned NOT NULL DEFAULT 0 INVISIBLE,
  urut_kode bigint unsigned AS (if(substring_index(substring_index(kode,'-',3),'-',-1) regexp '^[0-9]+$', cast(substring_index(substring_index(kode,'-',3),'-',-1) as unsigned), NULL)) PERSISTENT INVISIBLE,
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  UNIQUE KEY uq_ibadah_syukur_kode (kode),
  KEY ix_ibadah_syukur_tgl (tgl),
  UNIQUE KEY uq_ibadah_syukur_urut (urut_kode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE ibadah_hariraya_gerejawi (
  kode varchar(30),
  tgl date,
  jam varchar(50),
  tempat varchar(100),
  ayat varchar(255),
  judul_ibadah varchar(100),
  sts_pf varchar(30),
  pf varchar(50),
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
  jml_jemaat int,
  keterangan varchar(255),
  validasi_1 varchar(50),
  validasi_2 varchar(50),
  soundman1 varchar(100),
  soundman2 varchar(100),
  username varchar(50),
  versi_baris int unsigned NOT NULL DEFAULT 0 INVISIBLE,
  urut_kode bigint unsigned AS (if(substring_index(substring_index(kode,'-',3),'-',-1) regexp '^[0-9]+$', cast(substring_index(substring_index(kode,'-',3),'-',-1) as unsigned), NULL)) PERSISTENT INVISIBLE,
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  UNIQUE KEY uq_ibadah_hariraya_gerejawi_kode (kode),
  KEY ix_ibadah_hariraya_gerejawi_tgl (tgl),
  UNIQUE KEY uq_ibadah_hariraya_gerejawi_urut (urut_kode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE ibadah_hariraya_gerejawi_detail (
  kode varchar(30),
  nimp varchar(30),
  petugas varchar(10),
  urut int,
  id int NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (id),
  KEY ix_ibadah_hariraya_gerejawi_detail_kode (kode),
  KEY ix_ibadah_hariraya_gerejawi_detail_nimp (nimp)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE ibadah_hariraya_gerejawi_detail_temp (
  petugas varchar(10),
  nimp varchar(30),
  urut int,
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Transfer, dues and lending tables

CREATE TABLE attestasi (
  no_att varchar(40),
  sts_att varchar(10),
  tgl date,
  no_srt_masuk varchar(100),
  nij_nik varchar(30),
  nama varchar(100),
  alamat_lama varchar(255),
  sekpel int,
  pindah_ke_dari_jemaat varchar(100),
  alamat_baru varchar(255),
  username varchar(50),
  versi_baris int unsigned NOT NULL DEFAULT 0 INVISIBLE,
  urut_no_att bigint unsigned AS (if(substring_index(substring_index(no_att,'/',1),'/',-1) regexp '^[0-9]+$', cast(substring_index(substring_index(no_att,'/',1),'/',-1) as unsigned), NULL)) PERSISTENT INVISIBLE,
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  UNIQUE KEY uq_attestasi_no_att (no_att),
  KEY ix_attestasi_nij_nik (nij_nik),
  UNIQUE KEY uq_attestasi_urut (urut_no_att)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE attestasi_detail (
  no_att varchar(40),
  nij varchar(30),
  nama varchar(100),
  hubungan_keluarga varchar(30),
  tmpt_lahir varchar(100),
  tgl_lahir date,
  sekpel int,
  keterangan varchar(255),
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  KEY ix_attestasi_detail_no_att (no_att),
  KEY ix_attestasi_detail_nij (nij)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Receipts of the period 2023-2023 count on their own; every other period
-- continues one sequence over all receipts. The two may hold the same running
-- number (the receipt numbers differ in their period text): deret_no_kwitansi
-- names the sequence a receipt belongs to, and the running number is unique
-- within its sequence.
CREATE TABLE mpag (
  no_kwitansi varchar(60),
  periode varchar(20),
  tgl_bayar date,
  total_nominal double,
  username varchar(50),
  keterangan varchar(255),
  versi_baris int unsigned NOT NULL DEFAULT 0 INVISIBLE,
  urut_no_kwitansi bigint unsigned AS (if(substring_index(substring_index(no_kwitansi,'/',1),'/',-1) regexp '^[0-9]+$', cast(substring_index(substring_index(no_kwitansi,'/',1),'/',-1) as unsigned), NULL)) PERSISTENT INVISIBLE,
  deret_no_kwitansi varchar(20) AS (if(periode='2023-2023','2023-2023','')) PERSISTENT INVISIBLE,
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  UNIQUE KEY uq_mpag_no_kwitansi (no_kwitansi),
  KEY ix_mpag_periode (periode),
  UNIQUE KEY uq_mpag_urut (urut_no_kwitansi, deret_no_kwitansi)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE mpag_detail (
  no_kwitansi varchar(60),
  nij varchar(30),
  nominal double,
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  KEY ix_mpag_detail_no_kwitansi (no_kwitansi),
  KEY ix_mpag_detail_nij (nij)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE pinjam_barang (
  no_blanko varchar(40),
  tgl date,
  sts_peminjam varchar(30),
  nij varchar(50),
  nama varchar(100),
  keperluan varchar(255),
  sekpel int,
  sts_lengkap varchar(10),
  username varchar(50),
  versi_baris int unsigned NOT NULL DEFAULT 0 INVISIBLE,
  urut_no_blanko bigint unsigned AS (if(substring_index(substring_index(no_blanko,'/',1),'/',-1) regexp '^[0-9]+$', cast(substring_index(substring_index(no_blanko,'/',1),'/',-1) as unsigned), NULL)) PERSISTENT INVISIBLE,
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  UNIQUE KEY uq_pinjam_barang_no_blanko (no_blanko),
  UNIQUE KEY uq_pinjam_barang_urut (urut_no_blanko)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE pinjam_barang_detail (
  no_blanko varchar(40),
  nama_barang varchar(100),
  qty int,
  sts_pinjam varchar(10),
  kondisi_pinjam varchar(255),
  kondisi_kembali varchar(255),
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  KEY ix_pinjam_barang_detail_no_blanko (no_blanko)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Election tables
-- At most one election is "Open": sedang_open is 1 only on the open row, and its unique
-- key refuses a second open row even when two workstations lock at the same moment.
-- Votes carry the number of the election they were cast in.

CREATE TABLE vote_phmj_validasi (
  no_validasi varchar(20),
  tgl_vote date,
  status varchar(10) DEFAULT 'Open',
  urut_no_validasi bigint unsigned AS (if(no_validasi regexp '^[0-9]+$', cast(no_validasi as unsigned), NULL)) PERSISTENT INVISIBLE,
  sedang_open tinyint AS (if(status='Open', 1, NULL)) PERSISTENT INVISIBLE,
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  UNIQUE KEY uq_vote_phmj_validasi_no_validasi (no_validasi),
  UNIQUE KEY uq_vote_phmj_validasi_urut (urut_no_validasi),
  UNIQUE KEY uq_vote_phmj_validasi_open (sedang_open),
  KEY ix_vote_phmj_validasi_status (status)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE vote_phmj_validasi_detail (
  no_validasi varchar(20),
  nimp varchar(30),
  pnt_dkn varchar(10),
  nama_gabung varchar(160),
  status varchar(5),
  sekpel int,
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  KEY ix_vote_phmj_validasi_detail_no_validasi (no_validasi),
  KEY ix_vote_phmj_validasi_detail_nimp (nimp)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE vote_phmj_validasi_detail_temp (
  nimp varchar(30),
  pnt_dkn varchar(10),
  nama_gabung varchar(160),
  sekpel int,
  status varchar(5),
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  KEY ix_vote_phmj_validasi_detail_temp_nimp (nimp)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE vote_phmj_urutan (
  jabatan varchar(50),
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE vote_phmj_pemilihan (
  nimp varchar(30),
  pnt_dkn varchar(10),
  nama_gabung varchar(160),
  jabatan varchar(50),
  no_validasi varchar(20),
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  KEY ix_vote_phmj_pemilihan_jabatan (jabatan),
  KEY ix_vote_phmj_pemilihan_validasi (no_validasi, jabatan)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Treasury tables
-- Money is DECIMAL, never floating point. Every cash-book entry (keu_kas) is a balanced set
-- of journal rows (keu_jurnal): the sum of debet equals the sum of kredit. Row urut 0 is the
-- entry's cash or bank account, the other rows the accounts it is received from or paid to.
-- A journal row carries its entry's date, so that the reports read a period from an index
-- that holds every figure they sum.
-- Entries with a `sumber` were posted from a worship record or a dues receipt (sumber is the
-- source table, kode_sumber its code, tgl_sumber the record's date they account for, which is
-- their own date unless that month was closed); they follow their source and are never edited
-- by hand.

CREATE TABLE keu_akun (
  kode_akun varchar(20) NOT NULL,
  nama_akun varchar(100),
  jenis varchar(20),
  induk varchar(20),
  aktif varchar(1),
  username varchar(50),
  PRIMARY KEY (kode_akun),
  KEY ix_keu_akun_induk (induk)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE keu_kas (
  no_kas varchar(30) NOT NULL,
  tgl date NOT NULL,
  keterangan varchar(255),
  akun_kas varchar(20),
  jenis varchar(10),
  jumlah decimal(15,2) NOT NULL DEFAULT 0,
  sumber varchar(40) NOT NULL DEFAULT '',
  kode_sumber varchar(60) NOT NULL DEFAULT '',
  tgl_sumber date,
  username varchar(50),
  urut_no_kas bigint unsigned AS (if(substring_index(substring_index(no_kas,'-',3),'-',-1) regexp '^[0-9]+$', cast(substring_index(substring_index(no_kas,'-',3),'-',-1) as unsigned), NULL)) PERSISTENT INVISIBLE,
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  UNIQUE KEY uq_keu_kas_no_kas (no_kas),
  UNIQUE KEY uq_keu_kas_urut (urut_no_kas),
  KEY ix_keu_kas_tgl (tgl),
  KEY ix_keu_kas_sumber (sumber, kode_sumber)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE keu_jurnal (
  no_kas varchar(30) NOT NULL,
  tgl date NOT NULL,
  urut int NOT NULL,
  kode_akun varchar(20) NOT NULL,
  uraian varchar(255),
  debet decimal(15,2) NOT NULL DEFAULT 0,
  kredit decimal(15,2) NOT NULL DEFAULT 0,
  row_id bigint unsigned NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  KEY ix_keu_jurnal_no_kas (no_kas),
  KEY ix_keu_jurnal_akun (kode_akun, tgl, debet, kredit),
  KEY ix_keu_jurnal_tgl (tgl, kode_akun, debet, kredit)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Where postings go: per source table, the income account of each offering bag (kolom names
-- the source's amount column) and, in the row with kolom 'kas', the cash account receiving it.
CREATE TABLE keu_kantong (
  sumber varchar(40) NOT NULL,
  kolom varchar(40) NOT NULL,
  nama varchar(80),
  kode_akun varchar(20) NOT NULL,
  PRIMARY KEY (sumber, kolom)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Closed months ('YYYY-MM'): entries dated in them are refused.
CREATE TABLE keu_tutup_buku (
  periode varchar(7) NOT NULL,
  username varchar(50),
  tgl_tutup datetime,
  PRIMARY KEY (periode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ---- Counts kept with the register --------------------------------------
-- The dashboard and the general report read how many members (and households)
-- there are per status, sector, group, sex and confirmation from these small
-- tables instead of counting the register each time. The triggers below keep
-- them with every write of detail_kk and header_kk, whoever writes (another
-- workstation, a set-based update, an import). One row per combination of
-- the key columns as the register's `group by` sees them: texts compared in
-- the register's collation, NULL a value of its own (the invisible kunci_*
-- columns carry the unique key, which NULL would escape). jml counts the
-- rows, jml_nij / jml_nik those whose number is not NULL. A row whose count
-- falls to 0 stays (read as absent). Texts longer than 100 characters are
-- counted by their first 100.
CREATE TABLE jumlah_jemaat (
  sts_hidup varchar(100),
  sekpel bigint,
  pelkat varchar(100),
  sex varchar(100),
  sidi varchar(100),
  jml bigint NOT NULL DEFAULT 0,
  jml_nij bigint NOT NULL DEFAULT 0,
  kunci_null tinyint unsigned AS ((sts_hidup is null) | (sekpel is null) << 1 | (pelkat is null) << 2 | (sex is null) << 3 | (sidi is null) << 4) PERSISTENT INVISIBLE,
  kunci_sts_hidup varchar(100) AS (ifnull(sts_hidup,'')) PERSISTENT INVISIBLE,
  kunci_sekpel bigint AS (ifnull(sekpel,0)) PERSISTENT INVISIBLE,
  kunci_pelkat varchar(100) AS (ifnull(pelkat,'')) PERSISTENT INVISIBLE,
  kunci_sex varchar(100) AS (ifnull(sex,'')) PERSISTENT INVISIBLE,
  kunci_sidi varchar(100) AS (ifnull(sidi,'')) PERSISTENT INVISIBLE,
  UNIQUE KEY uq_jumlah_jemaat (kunci_sts_hidup, kunci_sekpel, kunci_pelkat, kunci_sex, kunci_sidi, kunci_null)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE jumlah_kk (
  sts_hidup varchar(100),
  sekpel bigint,
  jml bigint NOT NULL DEFAULT 0,
  jml_nik bigint NOT NULL DEFAULT 0,
  kunci_null tinyint unsigned AS ((sts_hidup is null) | (sekpel is null) << 1) PERSISTENT INVISIBLE,
  kunci_sts_hidup varchar(100) AS (ifnull(sts_hidup,'')) PERSISTENT INVISIBLE,
  kunci_sekpel bigint AS (ifnull(sekpel,0)) PERSISTENT INVISIBLE,
  UNIQUE KEY uq_jumlah_kk (kunci_sts_hidup, kunci_sekpel, kunci_null)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The triggers run as their definer: loaded from this file, the account that
-- loads it; tirona --init-database and --upgrade-database make the program's
-- own account their definer (it holds TRIGGER on these two tables for that).
-- A count row is updated in place (found by its key) and inserted only when
-- missing. An update that leaves every counted column as it was writes
-- nothing; one
-- that moves a row to another group writes the two count rows in one order
-- for every pair of groups, so that two workstations moving members in
-- opposite directions at once wait for each other instead of deadlocking.
DELIMITER ;;
CREATE TRIGGER detail_kk_jumlah_tambah AFTER INSERT ON detail_kk FOR EACH ROW
BEGIN
  UPDATE jumlah_jemaat SET jml=jml+1,jml_nij=jml_nij+(NEW.nij IS NOT NULL)
    WHERE kunci_sts_hidup=ifnull(left(NEW.sts_hidup,100),'') AND kunci_sekpel=ifnull(NEW.sekpel,0) AND kunci_pelkat=ifnull(left(NEW.pelkat,100),'') AND kunci_sex=ifnull(left(NEW.sex,100),'') AND kunci_sidi=ifnull(left(NEW.sidi,100),'') AND kunci_null=((NEW.sts_hidup IS NULL)|(NEW.sekpel IS NULL)<<1|(NEW.pelkat IS NULL)<<2|(NEW.sex IS NULL)<<3|(NEW.sidi IS NULL)<<4);
  IF ROW_COUNT()=0 THEN
    INSERT INTO jumlah_jemaat (sts_hidup,sekpel,pelkat,sex,sidi,jml,jml_nij) VALUES (left(NEW.sts_hidup,100),NEW.sekpel,left(NEW.pelkat,100),left(NEW.sex,100),left(NEW.sidi,100),1,(NEW.nij IS NOT NULL))
    ON DUPLICATE KEY UPDATE jml=jml+VALUES(jml),jml_nij=jml_nij+VALUES(jml_nij);
  END IF;
END;;
CREATE TRIGGER detail_kk_jumlah_hapus AFTER DELETE ON detail_kk FOR EACH ROW
BEGIN
  UPDATE jumlah_jemaat SET jml=jml-1,jml_nij=jml_nij-(OLD.nij IS NOT NULL)
    WHERE kunci_sts_hidup=ifnull(left(OLD.sts_hidup,100),'') AND kunci_sekpel=ifnull(OLD.sekpel,0) AND kunci_pelkat=ifnull(left(OLD.pelkat,100),'') AND kunci_sex=ifnull(left(OLD.sex,100),'') AND kunci_sidi=ifnull(left(OLD.sidi,100),'') AND kunci_null=((OLD.sts_hidup IS NULL)|(OLD.sekpel IS NULL)<<1|(OLD.pelkat IS NULL)<<2|(OLD.sex IS NULL)<<3|(OLD.sidi IS NULL)<<4);
  IF ROW_COUNT()=0 THEN
    INSERT INTO jumlah_jemaat (sts_hidup,sekpel,pelkat,sex,sidi,jml,jml_nij) VALUES (left(OLD.sts_hidup,100),OLD.sekpel,left(OLD.pelkat,100),left(OLD.sex,100),left(OLD.sidi,100),-1,-(OLD.nij IS NOT NULL))
    ON DUPLICATE KEY UPDATE jml=jml+VALUES(jml),jml_nij=jml_nij+VALUES(jml_nij);
  END IF;
END;;
CREATE TRIGGER detail_kk_jumlah_ubah AFTER UPDATE ON detail_kk FOR EACH ROW
BEGIN
  IF NOT (OLD.sts_hidup <=> NEW.sts_hidup AND OLD.sekpel <=> NEW.sekpel AND OLD.pelkat <=> NEW.pelkat AND OLD.sex <=> NEW.sex AND OLD.sidi <=> NEW.sidi AND (OLD.nij IS NULL) = (NEW.nij IS NULL)) THEN
    IF (ifnull(OLD.sts_hidup,''),ifnull(OLD.sekpel,0),ifnull(OLD.pelkat,''),ifnull(OLD.sex,''),ifnull(OLD.sidi,''),OLD.sts_hidup IS NULL,OLD.sekpel IS NULL,OLD.pelkat IS NULL,OLD.sex IS NULL,OLD.sidi IS NULL)
       < (ifnull(NEW.sts_hidup,''),ifnull(NEW.sekpel,0),ifnull(NEW.pelkat,''),ifnull(NEW.sex,''),ifnull(NEW.sidi,''),NEW.sts_hidup IS NULL,NEW.sekpel IS NULL,NEW.pelkat IS NULL,NEW.sex IS NULL,NEW.sidi IS NULL) THEN
      UPDATE jumlah_jemaat SET jml=jml-1,jml_nij=jml_nij-(OLD.nij IS NOT NULL)
        WHERE kunci_sts_hidup=ifnull(left(OLD.sts_hidup,100),'') AND kunci_sekpel=ifnull(OLD.sekpel,0) AND kunci_pelkat=ifnull(left(OLD.pelkat,100),'') AND kunci_sex=ifnull(left(OLD.sex,100),'') AND kunci_sidi=ifnull(left(OLD.sidi,100),'') AND kunci_null=((OLD.sts_hidup IS NULL)|(OLD.sekpel IS NULL)<<1|(OLD.pelkat IS NULL)<<2|(OLD.sex IS NULL)<<3|(OLD.sidi IS NULL)<<4);
      IF ROW_COUNT()=0 THEN
        INSERT INTO jumlah_jemaat (sts_hidup,sekpel,pelkat,sex,sidi,jml,jml_nij) VALUES (left(OLD.sts_hidup,100),OLD.sekpel,left(OLD.pelkat,100),left(OLD.sex,100),left(OLD.sidi,100),-1,-(OLD.nij IS NOT NULL))
        ON DUPLICATE KEY UPDATE jml=jml+VALUES(jml),jml_nij=jml_nij+VALUES(jml_nij);
      END IF;
      UPDATE jumlah_jemaat SET jml=jml+1,jml_nij=jml_nij+(NEW.nij IS NOT NULL)
        WHERE kunci_sts_hidup=ifnull(left(NEW.sts_hidup,100),'') AND kunci_sekpel=ifnull(NEW.sekpel,0) AND kunci_pelkat=ifnull(left(NEW.pelkat,100),'') AND kunci_sex=ifnull(left(NEW.sex,100),'') AND kunci_sidi=ifnull(left(NEW.sidi,100),'') AND kunci_null=((NEW.sts_hidup IS NULL)|(NEW.sekpel IS NULL)<<1|(NEW.pelkat IS NULL)<<2|(NEW.sex IS NULL)<<3|(NEW.sidi IS NULL)<<4);
      IF ROW_COUNT()=0 THEN
        INSERT INTO jumlah_jemaat (sts_hidup,sekpel,pelkat,sex,sidi,jml,jml_nij) VALUES (left(NEW.sts_hidup,100),NEW.sekpel,left(NEW.pelkat,100),left(NEW.sex,100),left(NEW.sidi,100),1,(NEW.nij IS NOT NULL))
        ON DUPLICATE KEY UPDATE jml=jml+VALUES(jml),jml_nij=jml_nij+VALUES(jml_nij);
      END IF;
    ELSE
      UPDATE jumlah_jemaat SET jml=jml+1,jml_nij=jml_nij+(NEW.nij IS NOT NULL)
        WHERE kunci_sts_hidup=ifnull(left(NEW.sts_hidup,100),'') AND kunci_sekpel=ifnull(NEW.sekpel,0) AND kunci_pelkat=ifnull(left(NEW.pelkat,100),'') AND kunci_sex=ifnull(left(NEW.sex,100),'') AND kunci_sidi=ifnull(left(NEW.sidi,100),'') AND kunci_null=((NEW.sts_hidup IS NULL)|(NEW.sekpel IS NULL)<<1|(NEW.pelkat IS NULL)<<2|(NEW.sex IS NULL)<<3|(NEW.sidi IS NULL)<<4);
      IF ROW_COUNT()=0 THEN
        INSERT INTO jumlah_jemaat (sts_hidup,sekpel,pelkat,sex,sidi,jml,jml_nij) VALUES (left(NEW.sts_hidup,100),NEW.sekpel,left(NEW.pelkat,100),left(NEW.sex,100),left(NEW.sidi,100),1,(NEW.nij IS NOT NULL))
        ON DUPLICATE KEY UPDATE jml=jml+VALUES(jml),jml_nij=jml_nij+VALUES(jml_nij);
      END IF;
      UPDATE jumlah_jemaat SET jml=jml-1,jml_nij=jml_nij-(OLD.nij IS NOT NULL)
        WHERE kunci_sts_hidup=ifnull(left(OLD.sts_hidup,100),'') AND kunci_sekpel=ifnull(OLD.sekpel,0) AND kunci_pelkat=ifnull(left(OLD.pelkat,100),'') AND kunci_sex=ifnull(left(OLD.sex,100),'') AND kunci_sidi=ifnull(left(OLD.sidi,100),'') AND kunci_null=((OLD.sts_hidup IS NULL)|(OLD.sekpel IS NULL)<<1|(OLD.pelkat IS NULL)<<2|(OLD.sex IS NULL)<<3|(OLD.sidi IS NULL)<<4);
      IF ROW_COUNT()=0 THEN
        INSERT INTO jumlah_jemaat (sts_hidup,sekpel,pelkat,sex,sidi,jml,jml_nij) VALUES (left(OLD.sts_hidup,100),OLD.sekpel,left(OLD.pelkat,100),left(OLD.sex,100),left(OLD.sidi,100),-1,-(OLD.nij IS NOT NULL))
        ON DUPLICATE KEY UPDATE jml=jml+VALUES(jml),jml_nij=jml_nij+VALUES(jml_nij);
      END IF;
    END IF;
  END IF;
END;;
CREATE TRIGGER header_kk_jumlah_tambah AFTER INSERT ON header_kk FOR EACH ROW
BEGIN
  UPDATE jumlah_kk SET jml=jml+1,jml_nik=jml_nik+(NEW.nik IS NOT NULL)
    WHERE kunci_sts_hidup=ifnull(left(NEW.sts_hidup,100),'') AND kunci_sekpel=ifnull(NEW.sekpel,0) AND kunci_null=((NEW.sts_hidup IS NULL)|(NEW.sekpel IS NULL)<<1);
  IF ROW_COUNT()=0 THEN
    INSERT INTO jumlah_kk (sts_hidup,sekpel,jml,jml_nik) VALUES (left(NEW.sts_hidup,100),NEW.sekpel,1,(NEW.nik IS NOT NULL))
    ON DUPLICATE KEY UPDATE jml=jml+VALUES(jml),jml_nik=jml_nik+VALUES(jml_nik);
  END IF;
END;;
CREATE TRIGGER header_kk_jumlah_hapus AFTER DELETE ON header_kk FOR EACH ROW
BEGIN
  UPDATE jumlah_kk SET jml=jml-1,jml_nik=jml_nik-(OLD.nik IS NOT NULL)
    WHERE kunci_sts_hidup=ifnull(left(OLD.sts_hidup,100),'') AND kunci_sekpel=ifnull(OLD.sekpel,0) AND kunci_null=((OLD.sts_hidup IS NULL)|(OLD.sekpel IS NULL)<<1);
  IF ROW_COUNT()=0 THEN
    INSERT INTO jumlah_kk (sts_hidup,sekpel,jml,jml_nik) VALUES (left(OLD.sts_hidup,100),OLD.sekpel,-1,-(OLD.nik IS NOT NULL))
    ON DUPLICATE KEY UPDATE jml=jml+VALUES(jml),jml_nik=jml_nik+VALUES(jml_nik);
  END IF;
END;;
CREATE TRIGGER header_kk_jumlah_ubah AFTER UPDATE ON header_kk FOR EACH ROW
BEGIN
  IF NOT (OLD.sts_hidup <=> NEW.sts_hidup AND OLD.sekpel <=> NEW.sekpel AND (OLD.nik IS NULL) = (NEW.nik IS NULL)) THEN
    IF (ifnull(OLD.sts_hidup,''),ifnull(OLD.sekpel,0),OLD.sts_hidup IS NULL,OLD.sekpel IS NULL)
       < (ifnull(NEW.sts_hidup,''),ifnull(NEW.sekpel,0),NEW.sts_hidup IS NULL,NEW.sekpel IS NULL) THEN
      UPDATE jumlah_kk SET jml=jml-1,jml_nik=jml_nik-(OLD.nik IS NOT NULL)
        WHERE kunci_sts_hidup=ifnull(left(OLD.sts_hidup,100),'') AND kunci_sekpel=ifnull(OLD.sekpel,0) AND kunci_null=((OLD.sts_hidup IS NULL)|(OLD.sekpel IS NULL)<<1);
      IF ROW_COUNT()=0 THEN
        INSERT INTO jumlah_kk (sts_hidup,sekpel,jml,jml_nik) VALUES (left(OLD.sts_hidup,100),OLD.sekpel,-1,-(OLD.nik IS NOT NULL))
        ON DUPLICATE KEY UPDATE jml=jml+VALUES(jml),jml_nik=jml_nik+VALUES(jml_nik);
      END IF;
      UPDATE jumlah_kk SET jml=jml+1,jml_nik=jml_nik+(NEW.nik IS NOT NULL)
        WHERE kunci_sts_hidup=ifnull(left(NEW.sts_hidup,100),'') AND kunci_sekpel=ifnull(NEW.sekpel,0) AND kunci_null=((NEW.sts_hidup IS NULL)|(NEW.sekpel IS NULL)<<1);
      IF ROW_COUNT()=0 THEN
        INSERT INTO jumlah_kk (sts_hidup,sekpel,jml,jml_nik) VALUES (left(NEW.sts_hidup,100),NEW.sekpel,1,(NEW.nik IS NOT NULL))
        ON DUPLICATE KEY UPDATE jml=jml+VALUES(jml),jml_nik=jml_nik+VALUES(jml_nik);
      END IF;
    ELSE
      UPDATE jumlah_kk SET jml=jml+1,jml_nik=jml_nik+(NEW.nik IS NOT NULL)
        WHERE kunci_sts_hidup=ifnull(left(NEW.sts_hidup,100),'') AND kunci_sekpel=ifnull(NEW.sekpel,0) AND kunci_null=((NEW.sts_hidup IS NULL)|(NEW.sekpel IS NULL)<<1);
      IF ROW_COUNT()=0 THEN
        INSERT INTO jumlah_kk (sts_hidup,sekpel,jml,jml_nik) VALUES (left(NEW.sts_hidup,100),NEW.sekpel,1,(NEW.nik IS NOT NULL))
        ON DUPLICATE KEY UPDATE jml=jml+VALUES(jml),jml_nik=jml_nik+VALUES(jml_nik);
      END IF;
      UPDATE jumlah_kk SET jml=jml-1,jml_nik=jml_nik-(OLD.nik IS NOT NULL)
        WHERE kunci_sts_hidup=ifnull(left(OLD.sts_hidup,100),'') AND kunci_sekpel=ifnull(OLD.sekpel,0) AND kunci_null=((OLD.sts_hidup IS NULL)|(OLD.sekpel IS NULL)<<1);
      IF ROW_COUNT()=0 THEN
        INSERT INTO jumlah_kk (sts_hidup,sekpel,jml,jml_nik) VALUES (left(OLD.sts_hidup,100),OLD.sekpel,-1,-(OLD.nik IS NOT NULL))
        ON DUPLICATE KEY UPDATE jml=jml+VALUES(jml),jml_nik=jml_nik+VALUES(jml_nik);
      END IF;
    END IF;
  END IF;
END;;
DELIMITER ;
-- ---- end of the counts kept with the register ----------------------------
