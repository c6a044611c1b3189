#pragma once
#include <QByteArray>
#include <functional>

#include "ui/screen.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class TDBGrid;
class TPhotoBox;
class TFPenambahanJemaat;

// The household detail "File >> Warga Jemaat >> Detail": one household's
// data, read-only, and the list of its members (deceased members in red).
// Members are added and changed through the member editor and removed here.
class TFDetailJemaat : public TScreen {
    Q_OBJECT
  public:
    TFDetailJemaat(TDM *dm, TFPenambahanJemaat *editor, QWidget *parent = nullptr);

    // Filled by the household screen's "Detail" before it shows this screen.
    void showHousehold(const QString &nik, const QString &nama, const QString &title, const QString &alamat,
                       const QString &tglInput, const QString &sekpel, const QByteArray &foto);

    void FormActivate() override;
    // Reads the shown household's members into the list.
    void loadMembers();

    void BitBtn1Click();  // "Tambah"
    void BitBtn2Click();  // "Update" (also a double click on a row)
    void BitBtn3Click();  // "Hapus"
    void BitBtn4Click();  // "Print Keluarga"
    void BitBtn5Click();  // "Close"

    QGroupBox *GroupBox1, *GroupBox2;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6;
    TPhotoBox *Image1;
    TDBGrid *DBGrid1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5;

  private:
    bool membersEmpty() const;
    TFPenambahanJemaat *FPenambahanJemaat;
};
