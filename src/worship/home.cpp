/*
 * Edits one home-service record, with its controls and behaviour shaped by a `Worship::HomeConfig`
 * held by reference, so that config must outlive the editor. The constructor builds the controls,
 * then registers the member picker's contexts for the host and validator buttons under keys from
 * `key`. The pick buttons open member or officer pickers that write into the edits. `BitBtn1Click`
 * checks the numbers, gathers every column into a map and saves it through `WorshipStore` with the
 * version read by `load`, and `load` fills the controls back from a stored row. The config's title
 * items decide which of `Edit5`, `Edit14` and `ComboBox4` exist.
 */
#include "worship/home.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/clock.h"
#include "core/dm.h"
#include "core/formats.h"
#include "core/words.h"
#include "core/query.h"
#include "officers/officerpicker.h"
#include "register/carinij.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/msg.h"
#include "worship/amounts.h"
#include "worship/kinds.h"
#include "worship/layout.h"
#include "worship/preacher.h"
#include "worship/store.h"

using Controls::named;
using namespace WorshipLayout;

// `mid(1, 10)` skips the opening bracket and keeps the next ten characters, so "[ABCDEFGHIJ]Name"
// gives "ABCDEFGHIJ". A shorter text gives whatever follows the bracket, up to ten characters.
QString bracketedNimp(const QString &shown) {
    return shown.isEmpty() ? QString() : shown.mid(1, 10);
}

// `build` must run first, because the contexts point at `Edit2`, `Edit3`, `Edit12` and `Edit13`,
// which exist only afterwards. Both contexts share one select and differ only in which edits
// receive `nij` and `nama_gabung`. Without a member picker no context is registered, and the
// member picks for host and validator do nothing.
TFIbadahRumah::TFIbadahRumah(TDM *dm, const Worship::HomeConfig &config, const WorshipPickers &pickers,
                             QWidget *parent)
    : TWorshipEditor(dm, parent), c_(config), pickers_(pickers) {
    setObjectName(c_.editorName);
    setWindowTitle(c_.editorCaption);
    build();
    if (pickers_.member) {
        TFCariNIJ::Context host;
        host.select = QStringLiteral("select nij,nama_gabung,sekpel from detail_kk");
        host.fill = {{"nij", Edit2}, {"nama_gabung", Edit3}};
        pickers_.member->registerContext(key("SpeedButton1"), host);
        TFCariNIJ::Context validator;
        validator.select = host.select;
        validator.fill = {{"nij", Edit12}, {"nama_gabung", Edit13}};
        pickers_.member->registerContext(key("SpeedButton4"), validator);
    }
}

// Keys the picker contexts per editor and button: an editor named X gets "X.SpeedButton1". Two
// editors sharing a picker therefore keep separate contexts, as long as their names differ.
QString TFIbadahRumah::key(const char *button) const {
    return c_.editorName + QLatin1Char('.') + QString::fromLatin1(button);
}

void TFIbadahRumah::build() {
    Edit1 = edit(this, "Edit1", true);
    DateTimePicker2 = dateAndTime();
    // 19:00 is the starting time; `reset` replaces it with the clock's time unless the config
    // keeps the time.
    DateTimePicker2->setTime(QTime(19, 0));
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    Fields::chooseOnly(ComboBox1, Words::sectors());
    ComboBox2 = named(new QComboBox(this), "ComboBox2");
    Fields::chooseOnly(ComboBox2, c_.hostKinds);
    Edit2 = edit(this, "Edit2", true);
    SpeedButton1 = pickButton("SpeedButton1", [this] { SpeedButton1Click(); });
    Edit3 = edit(this, "Edit3", true);
    Edit4 = edit(this, "Edit4");
    QWidget *title;
    // Empty title items choose a typed title in `Edit5` and a separate attendance in `Edit14`;
    // otherwise `ComboBox4` holds the title and `Edit5` the attendance. The rest of the class
    // tests `Edit14` to tell these layouts apart, so it must stay null in the second branch.
    if (c_.titleItems.isEmpty()) {
        title = Edit5 = edit(this, "Edit5");
        Edit14 = edit(this, "Edit14");
    } else {
        title = ComboBox4 = named(new QComboBox(this), "ComboBox4");
        Fields::chooseOnly(ComboBox4, c_.titleItems);
        Edit5 = edit(this, "Edit5");
    }

    ComboBox3 = named(new QComboBox(this), "ComboBox3");
    Fields::chooseOnly(ComboBox3, Words::preacherKinds());
    Edit6 = edit(this, "Edit6", true);
    SpeedButton5 = pickButton("SpeedButton5", [this] { SpeedButton5Click(); });
    Edit7 = edit(this, "Edit7");
    Fields::capitalise(Edit7);
    Edit8 = edit(this, "Edit8", true);
    SpeedButton2 = pickButton("SpeedButton2", [this] { SpeedButton2Click(); });
    Edit9 = edit(this, "Edit9", true);
    SpeedButton3 = pickButton("SpeedButton3", [this] { SpeedButton3Click(); });
    Edit10 = edit(this, "Edit10");
    Edit11 = edit(this, "Edit11");
    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    Edit12 = edit(this, "Edit12", true);
    SpeedButton4 = pickButton("SpeedButton4", [this] { SpeedButton4Click(); });
    Edit13 = edit(this, "Edit13", true);

    // The host number's caption follows the config: "NIP/NIJ" when the config asks for exactly
    // that, "No.Induk" for anything else.
    QList<Controls::Row> ibadah = {{"Kode", Edit1},
                                   {"Tanggal", DateTimePicker1},
                                   {"Jam", DateTimePicker2},
                                   {"SekPel", ComboBox1},
                                   {"Tuan Rumah", ComboBox2},
                                   {c_.hostNumberCaption == QLatin1String("NIP/NIJ") ? "NIP/NIJ" : "No.Induk", nullptr,
                                    row({Edit2, SpeedButton1})},
                                   {"Nama", Edit3},
                                   {"Ayat Bacaan", Edit4}};
    ibadah << Controls::Row{Edit14 ? "Tema Kotbah" : "Jenis Ibadah", title};
    QList<Controls::Row> preacher = {{"Pelayan Firman", ComboBox3},
                                     {Edit14 ? "NIP/NIV/NIM/NIMP" : "No.Induk", nullptr, row({Edit6, SpeedButton5})},
                                     {"Nama", Edit7},
                                     {"Liturgos", nullptr, row({Edit8, SpeedButton2})},
                                     {"PKT", nullptr, row({Edit9, SpeedButton3})}};
    // Without `Edit14`, the attendance lives in `Edit5` and is shown with the preacher; with it,
    // the attendance joins the offerings group.
    if (!Edit14) preacher << Controls::Row{"Jml.Jemaat", Edit5};
    QList<Controls::Row> offering = {{"Kolekte", Edit10}, {"Syukur", Edit11}};
    if (Edit14) offering << Controls::Row{"Jumlah Jemaat", Edit14};
    auto *memo = new QVBoxLayout;
    memo->addWidget(Memo1);
    auto *validation = Controls::form({{Edit14 ? "Kordinator Sektor" : "Majelis Bertugas", nullptr,
                                        row({Edit12, SpeedButton4})},
                                       {"", Edit13}});

    auto *left = new QVBoxLayout;
    left->addWidget(group(" Ibadah ", Controls::form(ibadah)));
    left->addWidget(group(" Pelayan Firman ", Controls::form(preacher)));
    auto *right = new QVBoxLayout;
    right->addWidget(group(Edit14 ? " Persembahan && Jumlah Jemaat " : " Persembahan ", Controls::form(offering)));
    right->addWidget(group(" Evaluasi Ibadah ", memo));
    right->addWidget(group(" Validasi Setor Duit ", validation));
    frame({{left, 3}, {right, 2}}, {1000, 640});

    // `activated` fires only on a user's choice, so the index changes made by `reset` and `load`
    // never run these handlers. `textChanged` also fires on programmatic text, which `load` relies
    // on to fetch the validator's name.
    on(ComboBox2, &QComboBox::activated, [this] { ComboBox2Change(); });
    on(ComboBox3, &QComboBox::activated, [this] { ComboBox3Change(); });
    on(Edit12, &QLineEdit::textChanged, [this] { Edit12Change(); });
}

void TFIbadahRumah::reset() {
    // A save replaces this text with the code it hands back in `kode`.
    Edit1->setText(kAuto);
    if (!c_.keepTime) DateTimePicker2->setTime(Clock::now().time());
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);  // "Pendeta"
    // Re-enabled because choosing "Presbiter" as the host disables it.
    SpeedButton1->setEnabled(true);
    for (QLineEdit *e : {Edit2, Edit3, Edit4, Edit8, Edit9, Edit12, Edit13}) e->clear();
    // Zero goes into whichever edit holds the attendance. The sector layout also clears its theme
    // in `Edit5`, while the other layout resets the occasion to its first item.
    if (Edit14) {
        Edit5->clear();
        Edit14->setText(QStringLiteral("0"));
    } else {
        ComboBox4->setCurrentIndex(0);
        Edit5->setText(QStringLiteral("0"));
    }
    Edit10->setText(QStringLiteral("0"));
    Edit11->setText(QStringLiteral("0"));
    Memo1->clear();
    ComboBox3->setCurrentIndex(0);  // "Pendeta"
    setPreacherEditable(false);
    StatusBar1->clear();
}

void TFIbadahRumah::setPreacherEditable(bool editable) {
    Worship::setPreacherKind(editable, Edit6, Edit7, nullptr);
}

void TFIbadahRumah::ComboBox2Change() {
    // Only kinds configured for presbiter hosts treat this choice specially.
    const bool presbiter = c_.presbiterHost && ComboBox2->currentText() == QLatin1String("Presbiter");
    SpeedButton1->setEnabled(!presbiter);
    // A presbiter host has no number to pick: both fields get "Presbiter", the pick button is
    // disabled and focus moves on to the reading.
    if (presbiter) {
        Edit2->setText(QStringLiteral("Presbiter"));
        Edit3->setText(QStringLiteral("Presbiter"));
        Edit4->setFocus();
        Edit4->selectAll();
    } else if (c_.presbiterHost) {
        Edit2->clear();
        Edit3->clear();
    }
}

void TFIbadahRumah::ComboBox3Change() {
    setPreacherEditable(ComboBox3->currentText() == QLatin1String("Eksternal"));
}

void TFIbadahRumah::SpeedButton1Click() {
    const QString kind = ComboBox2->currentText();
    // A member host goes through the member picker's context registered in the constructor, which
    // fills `Edit2` and `Edit3`.
    if (kind == QLatin1String("Jemaat")) {
        if (pickers_.member) pickers_.member->open(key("SpeedButton1"));
        return;
    }
    TFCariOfficer *picker = Worship::preacherPicker(pickers_, kind);
    // With no picker for the kind, or with the council picker, the host fields stay unchanged.
    if (!picker || picker == pickers_.council) return;
    picker->open(key("SpeedButton1"), {{c_.hostNumberCaption, Edit2}, {"Nama", Edit3}});
}

void TFIbadahRumah::SpeedButton5Click() {
    // Clearing first means a kind change through this button never leaves the previous preacher's
    // number and name behind.
    Edit6->clear();
    Edit7->clear();
    TFCariOfficer *picker = Worship::preacherPicker(pickers_, ComboBox3->currentText());
    if (!picker) {
        // "Eksternal": the number says so; the name is typed.
        Edit6->setText(QStringLiteral("Eksternal"));
        return;
    }
    // The number is read from the column named by the config's preacher caption, the name from
    // "Nama".
    picker->open(key("SpeedButton5"), {{c_.preacherNumberCaption, Edit6}, {"Nama", Edit7}});
}

void TFIbadahRumah::SpeedButton2Click() {
    // The picked column's text lands in `Edit8` as it is; `officerValue` turns it into what is
    // stored.
    pickers_.council->open(key("SpeedButton2"), {{"Liturgos", Edit8}});
}

void TFIbadahRumah::SpeedButton3Click() {
    pickers_.council->open(key("SpeedButton3"), {{"PKT", Edit9}});
}

void TFIbadahRumah::SpeedButton4Click() {
    if (pickers_.member) pickers_.member->open(key("SpeedButton4"));
}

void TFIbadahRumah::Edit12Change() {
    // Runs on every keystroke and on `load`'s setText. An empty number skips the lookup and keeps
    // the name already shown.
    if (Edit12->text().isEmpty()) return;
    // `DM->Q2` is shared, so any earlier statement on it is replaced.
    TQuery &q = DM->Q2;
    q.clear();
    q.add(QStringLiteral("select nij,nama_gabung,sekpel from detail_kk"));
    // With the sector restriction, the member must also belong to the sector chosen in
    // `ComboBox1`, matched by its text.
    if (c_.validatorWithinSector) {
        q.add(QStringLiteral("where nij=:ni and sekpel=:se"));
        q.param(QStringLiteral("se")).setText(ComboBox1->currentText());
    } else {
        q.add(QStringLiteral("where nij=:ni"));
    }
    q.param(QStringLiteral("ni")).setText(Edit12->text());
    q.open();
    // A member outside the sector keeps the name the picker gave.
    if (!q.isEmpty()) Edit13->setText(q.field("nama_gabung").asString());
}

QString TFIbadahRumah::officerField(const QString &nimp) const {
    // Without bracketed officers, or for an empty value, the stored text is shown unchanged.
    if (!c_.bracketOfficers || nimp.isEmpty()) return nimp;
    TQuery &q = DM->Q1;
    q.clear();
    q.add(QStringLiteral("select d.nama_gabung from majelis m,detail_kk d"));
    q.add(QStringLiteral("where m.nij=d.nij"));
    q.add(QStringLiteral("and m.nimp=:ni"));
    q.param(QStringLiteral("ni")).setText(nimp);
    q.open();
    // Rebuilds the "[NIMP]NAME" form from the council table joined to the member details, the
    // inverse of `officerValue`. A stored ten-character NIMP comes back as "[NIMP]" followed by
    // the member's current name.
    return QLatin1Char('[') + nimp + QLatin1Char(']') + q.field("nama_gabung").asString();
}

QString TFIbadahRumah::officerValue(const QLineEdit *field) const {
    // With bracketed officers, only the NIMP inside the brackets is stored; otherwise the field's
    // whole text is stored.
    return c_.bracketOfficers ? bracketedNimp(field->text()) : field->text();
}

void TFIbadahRumah::BitBtn1Click() {
    QVariantMap v;
    // When `readNumbers` refuses, nothing is stored and the status bar is untouched. The
    // attendance edit and its caption follow the layout chosen in `build`.
    if (!Worship::readNumbers({{Edit10, "kolekte", "Kolekte", false},
                               {Edit11, "syukur", "Syukur", false},
                               {attendance(), "jml_jemaat", Edit14 ? "Jumlah Jemaat" : "Jml.Jemaat", true}},
                              v))
        return;
    StatusBar1->setText(QStringLiteral("Update Data...Mohon Menunggu"));
    v.insert("tgl", DateTimePicker1->date());
    v.insert("jam", DateTimePicker2->time());
    // The sector is stored as its one-based position, so the third entry is stored as "3"; `load`
    // maps it back.
    v.insert("sekpel", QString::number(ComboBox1->currentIndex() + 1));
    // Kinds without a host kind column store only the number; `load` then infers the kind from it.
    if (!c_.hostKindColumn.isEmpty()) v.insert(c_.hostKindColumn, ComboBox2->currentText());
    v.insert(c_.hostNumberColumn, Edit2->text());
    v.insert("nama_tuan_rumah", Edit3->text());
    v.insert("ayat", Edit4->text());
    // The title column takes the occasion's text where there is a list, and the typed title
    // otherwise.
    v.insert(c_.titleColumn, ComboBox4 ? ComboBox4->currentText() : Edit5->text());
    v.insert("sts_pf", ComboBox3->currentText());
    v.insert("pf", Edit6->text());
    v.insert("nama_pf", Edit7->text());
    v.insert("liturgos", officerValue(Edit8));
    v.insert("pkt", officerValue(Edit9));
    v.insert("keterangan", Memo1->toPlainText());
    v.insert("validasi", Edit12->text());
    QString kode = Edit1->text();
    // `kode` goes in as the editor's code and comes back as the stored one. `version_` from `load`
    // lets the store report a record changed elsewhere since it was read. In that case the stored
    // record is offered, with `load` as the way to take it, and the typed input stays in the
    // controls.
    const auto outcome = WorshipStore::saveCoded(*DM, c_.table, c_.prefix, kode, v, {}, version_);
    if (outcome == WorshipStore::Outcome::ChangedElsewhere) {
        StatusBar1->clear();
        offerStoredRecord(*DM, c_.table, kode, [this](const TQuery &row) { load(row); });
        return;
    }
    Edit1->setText(kode);
    Msg::info(QStringLiteral("Data ") + c_.noun +
              (outcome == WorshipStore::Outcome::Inserted ? QStringLiteral(" berhasil di-input")
                                                          : QStringLiteral(" berhasil di-ubah")));
    newRecord();
}

void TFIbadahRumah::load(const TQuery &row) {
    auto f = [&row](const QString &column) { return row.field(column); };
    // The version is read before the fields, so a later save compares against the record as
    // loaded.
    version_ = WorshipStore::version(*DM, c_.table, f("kode").asString());
    Edit1->setText(f("kode").asString());
    DateTimePicker1->setDate(f("tgl").asDate());
    DateTimePicker2->setTime(f("jam").asTime());
    const qint64 sector = f("sekpel").asInteger();
    // Only sectors 1 to 10 move the combo, and stored 3 selects index 2. Any other stored value
    // leaves the current choice.
    if (sector >= 1 && sector <= 10) ComboBox1->setCurrentIndex(int(sector) - 1);
    const QString host = f(c_.hostNumberColumn).asString();
    // Without a host kind column, a number starting with "NIP" means a pastor host and anything
    // else a member.
    if (c_.hostKindColumn.isEmpty())
        ComboBox2->setCurrentText(host.startsWith(QLatin1String("NIP")) ? QStringLiteral("Pendeta")
                                                                        : QStringLiteral("Jemaat"));
    else
        Fields::selectText(ComboBox2, f(c_.hostKindColumn).asString());
    Edit2->setText(host);
    Edit3->setText(f("nama_tuan_rumah").asString());
    Edit4->setText(f("ayat").asString());
    if (ComboBox4)
        Fields::selectText(ComboBox4, f(c_.titleColumn).asString());
    else
        Edit5->setText(f(c_.titleColumn).asString());
    Fields::selectText(ComboBox3, f("sts_pf").asString());
    Edit6->setText(f("pf").asString());
    Edit7->setText(f("nama_pf").asString());
    // The liturgist and PKT go through `officerField`, which rebuilds the bracketed form when the
    // config asks for it.
    Edit8->setText(officerField(f("liturgos").asString()));
    Edit9->setText(officerField(f("pkt").asString()));
    Edit10->setText(Fmt::plainNumber(f("kolekte").asFloat()));
    Edit11->setText(Fmt::plainNumber(f("syukur").asFloat()));
    attendance()->setText(QString::number(f("jml_jemaat").asInteger()));
    Memo1->setPlainText(f("keterangan").asString());
    // The validator's name is looked up afresh (none from an earlier record).
    Edit12->clear();
    Edit13->clear();
    // Because `Edit12` was emptied, this setText always emits `textChanged`, so `Edit12Change`
    // runs even when the new number equals the old one. An empty or unknown number leaves `Edit13`
    // empty.
    Edit12->setText(f("validasi").asString());
}
