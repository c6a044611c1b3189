/*
 * Shows one household read-only above a grid of its members. The members are read from detail_kk
 * into the shared query Q3 by the NIK shown in Edit1. The household screen fills the header
 * through showHousehold; activation then loads the members by that NIK, so the header must be
 * filled first. Adding and changing go through the member editor, whose onSaved reloads the list.
 * Deleting removes a member and its name-index entries in one transaction, and printing feeds the
 * header fields and Q3's rows to the family card.
 */
#include "register/detailjemaat.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "core/dm.h"
#include "core/nameindex.h"
#include "core/query.h"
#include "core/transaction.h"
#include "register/penambahanjemaat.h"
#include "register/printouts.h"
#include "report/preview.h"
#include "ui/controls.h"
#include "ui/fields.h"
#include "ui/grid.h"
#include "ui/msg.h"

namespace {

// Shown when Update or Hapus finds no member row.
const char *const kEmpty = "Maaf...Data Detail masih kosong!";

// Members whose status is "Meninggal" are painted red; the status column is centred.
class MemberRowDelegate : public QStyledItemDelegate {
  public:
    MemberRowDelegate(TDBGrid *grid, int statusColumn)
        : QStyledItemDelegate(grid), grid_(grid), statusColumn_(statusColumn) {}

  protected:
    // The colour is decided per row from the grid's source query, so every cell of a deceased
    // member's row turns red, not only the status cell.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == statusColumn_) option->displayAlignment = Qt::AlignCenter;
        if (const TQuery *q = grid_->source();
            q && q->value(index.row(), "sts_hidup").asString() == QLatin1String("Meninggal"))
            option->backgroundBrush = QBrush(Qt::red);
    }

  private:
    TDBGrid *grid_;
    int statusColumn_;
};

}  // namespace

TFDetailJemaat::TFDetailJemaat(TDM *dm, TFPenambahanJemaat *editor, QWidget *parent)
    : TScreen(dm, parent), FPenambahanJemaat(editor) {
    setObjectName("FDetailJemaat");
    setWindowTitle("File >> Warga Jemaat >> Detail");
    resize(900, 600);

    GroupBox1 = new QGroupBox(" Kepala Keluarga ", this);
    GroupBox1->setObjectName("GroupBox1");
    // The header fields are read-only; showHousehold is what fills them.
    auto line = [&](const char *name) {
        auto *e = new QLineEdit(GroupBox1);
        e->setObjectName(name);
        e->setReadOnly(true);
        return e;
    };
    Edit1 = line("Edit1");
    Edit2 = line("Edit2");
    Edit3 = line("Edit3");
    Edit4 = line("Edit4");
    Edit5 = line("Edit5");
    Edit6 = line("Edit6");
    Image1 = new TPhotoBox(GroupBox1);
    Image1->setObjectName("Image1");
    auto *form = new QFormLayout;
    form->addRow("Nomor Induk Keluarga (NIK)", Edit1);
    form->addRow("Nama Kepala Keluarga (KK)", Edit2);
    form->addRow("Title", Edit3);
    form->addRow("Alamat", Edit4);
    form->addRow("Tgl.Input Daftar", Edit5);
    form->addRow("SekPel", Edit6);
    auto *photo = new QFormLayout;
    photo->addRow("Photo", Image1);
    auto *head = new QHBoxLayout(GroupBox1);
    head->addLayout(form, 1);
    head->addLayout(photo);

    GroupBox2 = new QGroupBox(" Detail Keluarga ", this);
    GroupBox2->setObjectName("GroupBox2");
    DBGrid1 = new TDBGrid(GroupBox2);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setSource(DM->Q3);
    DBGrid1->setColumns({{"nij", "NIJ", 120},
                         {"nama_gabung", "Nama", 260},
                         {"tgl_lahir", "Tgl.Lahir", 90},
                         {"sex", "Sex", 60},
                         {"sts_kel", "Sts.Kel", 120},
                         {"sts_hidup", "Status", 0}});
    // Index 5 is sts_hidup, the sixth column in the list above, counted from 0.
    DBGrid1->setItemDelegate(new MemberRowDelegate(DBGrid1, 5));
    auto *members = new QVBoxLayout(GroupBox2);
    members->addWidget(DBGrid1);

    auto *commands = new QHBoxLayout;
    const auto b = Controls::commands(
        this,
        {{"BitBtn1", "Tambah", "Tambah anggota keluarga", [this] { BitBtn1Click(); }},
         {"BitBtn2", "Update", "Ubah data anggota keluarga yang dipilih", [this] { BitBtn2Click(); }},
         {"BitBtn3", "Hapus", "Hapus anggota keluarga yang dipilih", [this] { BitBtn3Click(); }},
         {"BitBtn4", "Print Keluarga", "Cetak Kartu Keluarga Jemaat", [this] { BitBtn4Click(); }},
         {"BitBtn5", "Close", "Tutup", [this] { reject(); }}},
        commands);
    BitBtn1 = b[0], BitBtn2 = b[1], BitBtn3 = b[2], BitBtn4 = b[3], BitBtn5 = b[4];
    // With the five buttons at indexes 0 to 4, the stretch goes in before Close and pushes Close
    // to the right.
    commands->insertStretch(4, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2, 1);
    layout->addLayout(commands);

    // Activating a row opens it for change, the same as Update.
    on(DBGrid1, &TDBGrid::rowActivated, [this] { BitBtn2Click(); });

    // After the member editor saves, the list is read again so the change shows.
    FPenambahanJemaat->onSaved = [this] { loadMembers(); };
}

void TFDetailJemaat::showHousehold(const QString &nik, const QString &nama, const QString &title,
                                   const QString &alamat, const QString &tglInput, const QString &sekpel,
                                   const QByteArray &foto) {
    Edit1->setText(nik);
    Edit2->setText(nama);
    Edit3->setText(title);
    Edit4->setText(alamat);
    Edit5->setText(tglInput);
    Edit6->setText(sekpel);
    Image1->setBytes(foto);
}

void TFDetailJemaat::FormActivate() {
    loadMembers();
}

// Runs on activation, after the editor saves and after a delete; the first row is selected so
// Update has a current member straight away.
void TFDetailJemaat::loadMembers() {
    TQuery &q = DM->Q3;
    q.clear();
    q.add("select * from detail_kk");
    q.add("where nik=:ni");
    q.param("ni").setText(Edit1->text());
    q.open();
    DBGrid1->selectRow(0);
}

void TFDetailJemaat::BitBtn1Click() {
    // The editor gets the household's NIK and the head's name for the new member.
    FPenambahanJemaat->prepareNew(Edit1->text(), Edit2->text());
    FPenambahanJemaat->showModal();
}

void TFDetailJemaat::BitBtn2Click() {
    // Without a current member row there is nothing to change, so the editor is not opened.
    if (!Controls::hasRow(DM->Q3)) {
        Msg::error(kEmpty);
        return;
    }
    // Passes Q3, whose current row is the member selected in the grid.
    FPenambahanJemaat->prepareChange(Edit1->text(), Edit2->text(), DM->Q3);
    FPenambahanJemaat->showModal();
}

void TFDetailJemaat::BitBtn3Click() {
    const bool removed = Controls::deleteSelected(
        DM->Q3, "Apakah anda yakin mau hapus record ini ?",
        [this](const TQuery &member) {
            // The member and the pieces of its name go together.
            Transaction t(DM->ZConnection1);
            // The deletes run on Q2, so Q3 and the grid's rows stay as they are until the reload.
            TQuery &q = DM->Q2;
            q.clear();
            // The name pieces are removed first and then the member row, both by the member's nij;
            // commit comes last, so the two deletes are committed together.
            q.add(NameIndex::removeStatement("nij=:ni"));
            q.param("ni").setText(member.field("nij").asString());
            q.execute();
            q.clear();
            q.add("delete from detail_kk");
            q.add("where nij=:ni");
            q.param("ni").setText(member.field("nij").asString());
            q.execute();
            t.commit();
        },
        kEmpty);
    // The list is reloaded only when a row was actually removed.
    if (removed) loadMembers();
}

void TFDetailJemaat::BitBtn4Click() {
    // The household's fields as shown, over its member list as this screen holds it.
    Report::show(this,
                 Printouts::familyCard({Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text(), Edit5->text(),
                                        Edit6->text(), Image1->bytes()}),
                 Report::Rows(DM->Q3));
}

