/*
 * Builds the screen that grants menu keys to user categories, and runs its actions against the
 * shared DM queries. FormActivate fills the category list from kategori_user and reopens Q3, the
 * join of hak_akses with category names that the grid shows. Simpan and Hapus both end by calling
 * it, and Reset is wired to it directly. Q1 and Q2 are reused for lookups, inserts and deletes. Q3
 * must stay the grid's listing, because Hapus reads the selected row from it.
 */
#include "admin/settinghakakses.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "admin/menukeys.h"
#include "core/dm.h"
#include "ui/fields.h"
#include "ui/grid.h"
#include "ui/msg.h"

TFSettingHakAkses *FSettingHakAkses = nullptr;

const char *const TFSettingHakAkses::kInserted = "Menu sesuai Kategori yang dipilih berhasil di-input";
const char *const TFSettingHakAkses::kDuplicate =
    "Maaf...Menu sesuai Kategori tersebut sudah pernah di-input";
const char *const TFSettingHakAkses::kConfirmDelete = "Apakah mau hapus record ini?";

using Controls::button;
using Controls::named;

TFSettingHakAkses::TFSettingHakAkses(TDM *dm, QWidget *parent) : TScreen(dm, parent) {
    setObjectName(QStringLiteral("FSettingHakAkses"));
    setWindowTitle(QStringLiteral("Tools >> Pengguna >> Setting Hak Akses"));

    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    Fields::chooseOnly(ComboBox1);
    ComboBox2 = named(new QComboBox(this), "ComboBox2");
    // Every key the access check asks for can be granted here, not only the
    // first eleven.
    Fields::chooseOnly(ComboBox2, MenuKeys::all());
    // Shows the whole list at once: the eleven offered keys plus the eighteen checked keys not
    // among them make 29 items, so no scrolling is needed.
    ComboBox2->setMaxVisibleItems(MenuKeys::all().size());

    auto *form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Kategori"), this), 0, 0);
    form->addWidget(ComboBox1, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Menu"), this), 1, 0);
    form->addWidget(ComboBox2, 1, 1);
    form->setColumnStretch(2, 1);
    ComboBox1->setMinimumWidth(220);
    ComboBox2->setMinimumWidth(220);

    DBGrid1 = named(new TDBGrid(this), "DBGrid1");
    DBGrid1->setSource(DM->Q3);
    DBGrid1->setColumns({{QStringLiteral("id_kategori"), {}, 0},
                         {QStringLiteral("menu"), {}, 240},
                         {QStringLiteral("nm_kategori"), {}, 0}});

    Button1 = button("Simpan", "Button1", this);
    Button2 = button("Hapus", "Button2", this);
    Button3 = button("Reset", "Button3", this);
    Button4 = button("Close", "Button4", this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {Button1, Button2, Button3, Button4}) buttons->addWidget(b);

    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addWidget(DBGrid1, 1);
    main->addLayout(buttons);
    resize(640, 540);

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { FormActivate(); });
    on(Button4, &QPushButton::clicked, [this] { reject(); });
}

void TFSettingHakAkses::FormActivate() {
    DM->Q1.clear();
    DM->Q1.add(QStringLiteral("select * from kategori_user"));
    DM->Q1.add(QStringLiteral("order by id_kategori"));
    DM->Q1.open();
    // When kategori_user is empty, the previous items stay in the list instead of being cleared.
    if (DM->Q1.recordCount() > 0) {
        ComboBox1->clear();
        for (DM->Q1.first(); !DM->Q1.eof(); DM->Q1.next()) {
            const QString id = DM->Q1.field(QStringLiteral("id_kategori")).asString();
            // The text shows id and name, while the id alone is stored as item data; Button1Click
            // saves that data.
            ComboBox1->addItem(id + QLatin1Char(' ') + DM->Q1.field(QStringLiteral("nm_kategori")).asString(),
                               id);
        }
    }
    Fields::resetCombo(ComboBox1);
    Fields::resetCombo(ComboBox2);

    DM->Q3.clear();
    DM->Q3.add(QStringLiteral("select h.*,k.nm_kategori from hak_akses h,kategori_user k"));
    DM->Q3.add(QStringLiteral("where h.id_kategori=k.id_kategori"));
    DM->Q3.add(QStringLiteral("order by h.id_kategori"));
    DM->Q3.open();
}

void TFSettingHakAkses::Button1Click() {
    // Both a category and a menu key must be chosen, otherwise nothing is queried or saved.
    if (ComboBox1->currentIndex() < 0 || ComboBox2->currentIndex() < 0) return;
    // The item carries its category id (the text before the space).
    const QString category = ComboBox1->currentData().toString();
    const QString key = ComboBox2->currentText();

    DM->Q2.clear();
    DM->Q2.add(QStringLiteral("select h.*,k.nm_kategori from hak_akses h,kategori_user k"));
    DM->Q2.add(QStringLiteral("where h.id_kategori=k.id_kategori"));
    // The lookup matches the exact pair. A category may hold many keys and a key many categories,
    // but granting Report twice to one category shows kDuplicate the second time.
    DM->Q2.add(QStringLiteral("and h.id_kategori=:ik and h.menu=:me"));
    DM->Q2.add(QStringLiteral("order by h.id_kategori"));
    DM->Q2.param(QStringLiteral("ik")).setText(category);
    DM->Q2.param(QStringLiteral("me")).setText(key);
    DM->Q2.open();
    if (DM->Q2.recordCount() == 0) {
        DM->Q2.clear();
        DM->Q2.add(QStringLiteral("insert into hak_akses(id_kategori,menu)values(:ik,:me)"));
        DM->Q2.param(QStringLiteral("ik")).setText(category);
        DM->Q2.param(QStringLiteral("me")).setText(key);
        DM->Q2.execute();
        Msg::info(QString::fromUtf8(kInserted));
    } else {
        Msg::error(QString::fromUtf8(kDuplicate));
    }
    // Reloads categories and grid so the new right shows at once; both combo boxes are also passed
    // to Fields::resetCombo.
    FormActivate();
}

void TFSettingHakAkses::Button2Click() {
    TQuery &q = DM->Q3;
    if (q.recordCount() == 0 || !q.hasField(QStringLiteral("menu"))) return;  // nothing listed
    // The grid's selected row positions Q3's cursor, so the fields read next belong to that row. A
    // row outside Q3's range leaves the cursor where it was.
    const int row = DBGrid1->currentRow();
    if (row >= 0 && row < q.recordCount()) q.moveTo(row);
    const QString category = q.field(QStringLiteral("id_kategori")).asString();
    const QString key = q.field(QStringLiteral("menu")).asString();
    // The pair is read before asking, so the confirmation concerns the row selected when Hapus was
    // pressed.
    if (!Msg::confirm(QString::fromUtf8(kConfirmDelete))) return;
    DM->Q1.clear();
    DM->Q1.add(QStringLiteral("delete from hak_akses"));
    // Deletes by category and key together, removing every hak_akses row with that pair.
    DM->Q1.add(QStringLiteral("where id_kategori=:ik and menu=:me"));
    DM->Q1.param(QStringLiteral("ik")).setText(category);
    DM->Q1.param(QStringLiteral("me")).setText(key);
    DM->Q1.execute();
    FormActivate();
}
