#pragma once
#include "ui/screen.h"

class QPushButton;
class TPhotoBox;

// Tools >> Foto Default: the picture a new household, member or officer
// record starts with (`foto`) and the couple picture a new marriage
// registration starts with (`foto_nikah`), in the single row of `foto_default`.
class TFFotoDefault : public TScreen {
    Q_OBJECT
public:
    explicit TFFotoDefault(TDM *dm, QWidget *parent = nullptr);

    void FormActivate() override;
    void SpeedButton1Click();  // Upload (persons)
    void SpeedButton2Click();  // Simpan (persons)
    void SpeedButton3Click();  // Upload (couple)
    void SpeedButton4Click();  // Simpan (couple)

    static const char *const kFilter;         // the file dialog's filter ("Jpg|*.jpg")
    static const char *const kNoPicture;      // "Simpan" with an empty panel
    static const char *const kInserted;       // "Foto berhasil di-input"
    static const char *const kUpdated;        // "Foto berhasil di-ubah"
    static const char *const kInsertedNikah;  // "Foto Nikah berhasil di-input"
    static const char *const kUpdatedNikah;   // "Foto Nikah berhasil di-ubah"

    TPhotoBox *Image1;  // Masukkan Foto Default :
    TPhotoBox *Image2;  // Masukkan Foto Pasangan Nikah Default :
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4;
    QPushButton *SpeedButton5;  // Close

private:
    void upload(TPhotoBox *box);
    // "Simpan": the panel's JPEG bytes into the single row (inserted with the
    // first picture, updated afterwards).
    void save(TPhotoBox *box, const char *insert, const char *update, const char *inserted,
              const char *updated);
};

extern TFFotoDefault *FFotoDefault;
