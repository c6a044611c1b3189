-- Rows that no screen writes. Loaded after schema.sql into an empty database.
-- Same simple format as schema.sql: one statement per semicolon at a line end.

-- Program versions the database admits.
INSERT INTO versi (versi) VALUES ('1.5.22');

-- Display order of the category-service groups.
INSERT INTO urutan_pelkat (id, pelkat) VALUES (1, 'PA'), (2, 'PT'), (3, 'GP'), (4, 'PKP'), (5, 'PKB'), (6, 'PKLU');

-- User categories as the user administration offers them. Category 10 (Admin) is for administrators.
INSERT INTO kategori_user (id_kategori, nm_kategori) VALUES ('10', 'Admin'), ('20', 'Kepala Kantor'), ('30', 'Pegawai'), ('40', 'Keuangan'), ('50', 'KMJ'), ('60', 'PJ'), ('70', 'PHMJ'), ('80', 'Majelis'), ('90', 'BPPJ');

-- Administrators may open every command.
INSERT INTO hak_akses (id_kategori, menu) VALUES ('10', 'Semua Menu');

-- The keep-alive query reads this table. Its content is not used.
INSERT INTO timeout_ (tou) VALUES (1);
