/*
 * Keeps the table of program users: the form edits one user, the grid lists users from DM->QUser,
 * Simpan inserts or updates by username and Hapus deletes the selected row. DM->QUser is shared.
 * openList fills it with the list, while Button1Click reuses it for its lookups, so each path out
 * of Button1Click reopens the list, either with the last search (byName_, searched_) or through
 * FormActivate. Passwords are stored only as Credentials::hash of the typed text, and the
 * logged-in user (DM->userName) can be neither deleted nor saved as inactive.
 */
#include "admin/user.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "core/credentials.h"
#include "core/dm.h"
#include "ui/fields.h"
#include "ui/grid.h"
#include "ui/msg.h"

TFUser *FUser = nullptr;

const char *const TFUser::kInserted = "Data User telah berhasil di-input";
const char *const TFUser::kUpdated = "Data User telah berhasil di-update";
const char *const TFUser::kConfirmDelete = "Apakah anda yakin mau hapus record ini?";
const char *const TFUser::kNoUsername = "Maaf...Username belum diisi!";
const char *const TFUser::kNoPassword = "Maaf...Password untuk User baru belum diisi!";
const char *const TFUser::kOwnDelete = "Maaf...User yang sedang login tidak dapat dihapus!";
const char *const TFUser::kOwnDeactivate = "Maaf...User yang sedang login tidak dapat di-nonaktifkan!";

using Controls::button;
using Controls::named;

// Pairs each category name with its id_kategori value as text; the list is built once on the first
// call, and its order is the combo box order. DBGrid1DblClick maps a stored id back to its name
// through it: id "40" selects "Keuangan". An id not in the list leaves the combo box as it was.
const QList<QPair<QString, QString>> &TFUser::categories() {
    static const QList<QPair<QString, QString>> c = {
        {QStringLiteral("Admin"), QStringLiteral("10")},
        {QStringLiteral("Kepala Kantor"), QStringLiteral("20")},
        {QStringLiteral("Pegawai"), QStringLiteral("30")},
        {QStringLiteral("Keuangan"), QStringLiteral("40")},
        {QStringLiteral("KMJ"), QStringLiteral("50")},
        {QStringLiteral("PJ"), QStringLiteral("60")},
        {QStringLiteral("PHMJ"), QStringLiteral("70")},
        {QStringLiteral("Majelis"), QStringLiteral("80")},
        {QStringLiteral("BPPJ"), QStringLiteral("90")},
    };
    return c;
}

TFUser::TFUser(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName(QStringLiteral("FUser"));
    setWindowTitle(QStringLiteral("Tools >> Pengguna >> Administrasi User"));

    auto *form = new QGridLayout;
    Edit1 = named(new QLineEdit(this), "Edit1");
    Fields::capitalise(Edit1);
    Edit2 = named(new QLineEdit(this), "Edit2");
    Edit3 = named(new QLineEdit(this), "Edit3");
    Edit3->setEchoMode(QLineEdit::Password);
    Label1 = named(new QLabel(QStringLiteral("(Max.8 Karakter)"), this), "Label1");
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    QStringList names;
    for (const auto &c : categories()) names << c.first;
    // Button1Click finds the id by looking this text up in kategori_user, so each name here must
    // match a nm_kategori row there.
    Fields::chooseOnly(ComboBox1, names);
    RadioButton1 = named(new QRadioButton(QStringLiteral("Tidak"), this), "RadioButton1");
    RadioButton2 = named(new QRadioButton(QStringLiteral("Ya"), this), "RadioButton2");
    // Grouping the two radios makes them exclusive, so checking one clears the other.
    activeGroup_ = new QButtonGroup(this);
    activeGroup_->addButton(RadioButton1);
    activeGroup_->addButton(RadioButton2);

    form->addWidget(new QLabel(QStringLiteral("Nama Lengkap"), this), 0, 0);
    form->addWidget(Edit1, 0, 1, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Username"), this), 1, 0);
    form->addWidget(Edit2, 1, 1, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Password"), this), 2, 0);
    form->addWidget(Edit3, 2, 1);
    form->addWidget(Label1, 2, 2);
    form->addWidget(new QLabel(QStringLiteral("Kategori"), this), 3, 0);
    form->addWidget(ComboBox1, 3, 1);
    form->addWidget(new QLabel(QStringLiteral("Active"), this), 4, 0);
    auto *radios = new QHBoxLayout;
    radios->addWidget(RadioButton1);
    radios->addWidget(RadioButton2);
    radios->addStretch();
    form->addLayout(radios, 4, 1, 1, 2);
    form->setColumnStretch(1, 1);

    GroupBox1 = named(new QGroupBox(QStringLiteral(" Cari "), this), "GroupBox1");
    auto *search = new QHBoxLayout(GroupBox1);
    search->addWidget(new QLabel(QStringLiteral("Nama"), GroupBox1));
    Edit4 = named(new QLineEdit(GroupBox1), "Edit4");
    search->addWidget(Edit4, 1);
    Button4 = button("Cari", "Button4", GroupBox1);
    search->addWidget(Button4);

    DBGrid1 = named(new TDBGrid(this), "DBGrid1");
    DBGrid1->setSource(DM->QUser);
    // The last three columns get width 0; DBGrid1DblClick reads id_kategori and active from the
    // query record, not from the grid cells.
    DBGrid1->setColumns({{QStringLiteral("nama"), {}, 220},
                         {QStringLiteral("username"), {}, 140},
                         {QStringLiteral("id_kategori"), {}, 0},
                         {QStringLiteral("active"), {}, 0},
                         {QStringLiteral("nm_kategori"), {}, 0}});

    Button1 = button("Simpan", "Button1", this);
    Button2 = button("Hapus", "Button2", this);
    Button3 = button("Reset", "Button3", this);
    Button5 = button("Close", "Button5", this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {Button1, Button2, Button3, Button5}) buttons->addWidget(b);

    auto *top = new QHBoxLayout;
    top->addLayout(form, 3);
    top->addWidget(GroupBox1, 2, Qt::AlignTop);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(DBGrid1, 1);
    main->addLayout(buttons);
    resize(820, 560);

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { FormActivate(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    // Pressing Enter in the search field runs the same search as Cari.
    on(Edit4, &QLineEdit::returnPressed, [this] { Button4Click(); });
    on(Button5, &QPushButton::clicked, [this] { reject(); });
    on(DBGrid1, &TDBGrid::rowActivated, [this] { DBGrid1DblClick(); });
}

// The text is wrapped in %, so "ana" becomes "%ana%" and matches any name containing it; a % or _
// typed in the text keeps its LIKE meaning. The query is cleared first so the statement is built
// afresh each time.
void TFUser::openList(bool byName, const QString &name) {
    byName_ = byName;
    searched_ = name;
    DM->QUser.clear();
    DM->QUser.add(QStringLiteral("select u.*,k.nm_kategori from user u,kategori_user k"));
    DM->QUser.add(QStringLiteral("where u.id_kategori=k.id_kategori"));
    if (byName) {
        DM->QUser.add(QStringLiteral("and u.nama like :na"));
        DM->QUser.param(QStringLiteral("na")).setText(QLatin1Char('%') + name + QLatin1Char('%'));
    }
    DM->QUser.open();
}

// Puts the form back to a blank new entry: all text is cleared, the category is reset, Active is
// set to Tidak and the unfiltered list is reopened. Reopening it also forgets the last search for
// later refreshes.
void TFUser::FormActivate() {
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit4->clear();
    Fields::resetCombo(ComboBox1);
    RadioButton1->setChecked(true);
    Edit1->setFocus();
    openList(false, QString());
}

void TFUser::Button4Click() {
    openList(true, Edit4->text());
}

// Loads the activated row into the form for editing. The row index is checked against the record
// count before the query is moved to it. The password field is cleared, so saving without typing
// one keeps the stored password.
void TFUser::DBGrid1DblClick() {
    TQuery &q = DM->QUser;
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= q.recordCount()) return;
    q.moveTo(row);
    Edit1->setText(q.field(QStringLiteral("nama")).asString());
    Edit2->setText(q.field(QStringLiteral("username")).asString());
    Edit3->clear();
    const QString id = q.field(QStringLiteral("id_kategori")).asString();
    for (const auto &c : categories())
        if (c.second == id) Fields::selectText(ComboBox1, c.first);
    const QString active = q.field(QStringLiteral("active")).asString();
    // Only "Y" checks Ya, and only "T" or "N" check Tidak; any other stored value leaves the
    // radios as they were before the row was loaded.
    if (active == QLatin1String("Y"))
        RadioButton2->setChecked(true);
    else if (active == QLatin1String("T") || active == QLatin1String("N"))
        RadioButton1->setChecked(true);
}

// The username alone decides between an insert (no row has it) and an update (a row has it).
// Changing the username of a loaded user therefore adds a new user instead of renaming the old
// one.
void TFUser::Button1Click() {
    const QString username = Edit2->text();
    const QString password = Edit3->text();
    if (username.isEmpty()) {
        Msg::error(QString::fromUtf8(kNoUsername));
        Edit2->setFocus();
        return;
    }

    // The category id is read through DM->QUser, which replaces the grid's list; that is why every
    // return below first reopens the list.
    TQuery &q = DM->QUser;
    q.clear();
    q.add(QStringLiteral("select * from kategori_user"));
    q.add(QStringLiteral("where nm_kategori=:nk"));
    q.param(QStringLiteral("nk")).setText(ComboBox1->currentText());
    q.open();
    q.first();
    const QString category = q.field(QStringLiteral("id_kategori")).asString();

    q.clear();
    q.add(QStringLiteral("select * from user"));
    q.add(QStringLiteral("where username=:un"));
    q.param(QStringLiteral("un")).setText(username);
    q.open();
    const bool isNew = q.recordCount() == 0;
    // Ya saves "Y" and anything else saves "T", so a user loaded with "N" is saved back as "T".
    const QString active = RadioButton2->isChecked() ? QStringLiteral("Y") : QStringLiteral("T");
    // The session's own user stays marked active while it lasts.
    if (!isNew && username == DM->userName && active != QLatin1String("Y")) {
        openList(byName_, searched_);
        Msg::error(QString::fromUtf8(kOwnDeactivate));
        return;
    }

    if (isNew) {
        // A user is never stored without a password: an empty field would
        // either admit nobody or become the password itself.
        if (password.isEmpty()) {
            openList(byName_, searched_);
            Msg::error(QString::fromUtf8(kNoPassword));
            Edit3->setFocus();
            return;
        }
        q.clear();
        q.add(QStringLiteral(
            "insert into user(nama,username,pswd,id_kategori,active)values(:na,:un,:ps,:ik,:ac)"));
        // The stored value is the hash of the typed password, never the text itself.
        q.param(QStringLiteral("ps")).setText(Credentials::hash(password));
    } else if (password.isEmpty()) {
        // An empty password field leaves the stored password as it is.
        q.clear();
        q.add(QStringLiteral("update user set nama=:na,id_kategori=:ik,active=:ac"));
        q.add(QStringLiteral("where username=:un"));
    } else {
        q.clear();
        q.add(QStringLiteral("update user set nama=:na,pswd=:ps,id_kategori=:ik,active=:ac"));
        q.add(QStringLiteral("where username=:un"));
        q.param(QStringLiteral("ps")).setText(Credentials::hash(password));
    }
    // The parameters shared by all three statements are bound after the statement text is chosen.
    // The plain update has no :ps, so ps is bound only in the branches that name it.
    q.param(QStringLiteral("na")).setText(Edit1->text());
    q.param(QStringLiteral("un")).setText(username);
    q.param(QStringLiteral("ik")).setText(category);
    q.param(QStringLiteral("ac")).setText(active);
    q.execute();
    // FormActivate then clears the form and reopens the full list, dropping any search.
    Msg::info(QString::fromUtf8(isNew ? kInserted : kUpdated));
    FormActivate();
}

void TFUser::Button2Click() {
    TQuery &q = DM->QUser;
    if (q.recordCount() == 0 || !q.hasField(QStringLiteral("username"))) return;  // nothing listed
    const int row = DBGrid1->currentRow();
    // When the grid has no valid current row, the user deleted is the query's current record.
    if (row >= 0 && row < q.recordCount()) q.moveTo(row);
    const QString username = q.field(QStringLiteral("username")).asString();
    // Deleting the logged-in user would make every later access check fail.
    if (username == DM->userName) {
        Msg::error(QString::fromUtf8(kOwnDelete));
        return;
    }
    if (!Msg::confirm(QString::fromUtf8(kConfirmDelete))) return;
    // The delete runs on DM->Q1, so DM->QUser keeps the listed rows until openList reads them
    // again with the last search.
    DM->Q1.clear();
    DM->Q1.add(QStringLiteral("delete from user"));
    DM->Q1.add(QStringLiteral("where username=:un"));
    DM->Q1.param(QStringLiteral("un")).setText(username);
    DM->Q1.execute();
    openList(byName_, searched_);
}
