#pragma once
#include <QHash>
#include <QStringList>
#include <functional>

#include "ui/listpicker.h"

class TQuery;

// The member picker "#Cari NIJ": the one modal dialog through which every
// screen picks a living member. The user types part of a name; the list
// narrows with every keystroke; "Pilih" (or a double click) copies the
// chosen member into the fields of the screen and button that asked (the
// list picker of ui/listpicker.h).
//
// Which list is shown and what "Pilih" fills is data: each caller registers a
// context once, under a key naming its screen and button, and opens the
// picker with that key:
//
//   TFCariNIJ::Context c;
//   c.select = "select nij,nama_gabung,sekpel from detail_kk";
//   c.fill = {{"nij", Edit3}, {"nama_gabung", Edit4}};
//   FCariNIJ->registerContext("FMPAG.SpeedButton1", c);
//   ...
//   FCariNIJ->open("FMPAG.SpeedButton1");      // in SpeedButton1Click
//
// Every list is limited to members whose status is "Hidup": a context's
// condition lines must carry "sts_hidup=:sh" (checked when it is registered)
// and the picker binds `sh` and the name part `ng` itself. The open context is
// forgotten whenever the picker closes.
class TFCariNIJ : public TListPicker {
    Q_OBJECT
  public:
    static const QString kPromptJemaat;     // "[Ketik Nama Jemaat Disini]"
    static const QString kPromptPengurus;   // "[Ketik Nama Pengurus Disini]"
    static const QStringList kPlainFilter;  // "where nama_gabung like :ng and sts_hidup=:sh"

    struct Context {
        // The select line of the list, e.g. "select nij,nama_gabung,sekpel from detail_kk".
        QString select;
        // The lines after it; they name `:ng` (the name part) and `sts_hidup=:sh`.
        QStringList filter = kPlainFilter;
        // Binds the context's own parameters (e.g. `ba` "BELUM", or the sector
        // chosen on the caller at this moment); run before every list query.
        std::function<void(TQuery &)> bind;
        // Column -> caller's control, filled on "Pilih".
        QList<Target> fill;
        // Columns of `fill` copied as a whole number in decimal: a member
        // without a value (no sector) gives 0, as does "Pilih" on an empty list.
        QStringList wholeNumbers;
        // "Pilih" with an empty list; returns true when the picker closes.
        // Unset: every control of `fill` receives an empty value.
        std::function<bool()> noRow;
        // Runs before the row is copied (a caller that resets itself first).
        std::function<void()> beforeFill;
        // Runs after the row is copied, with the chosen row (callers that do more
        // than copy columns).
        std::function<void(const TQuery &)> chosen;
        QString prompt = kPromptJemaat;
    };

    explicit TFCariNIJ(TDM *dm, QWidget *parent = nullptr);

    // Registers (or replaces) the context `key`. Throws std::invalid_argument
    // when its condition does not keep the list to living members.
    void registerContext(const QString &key, const Context &context);
    bool hasContext(const QString &key) const override { return contexts_.contains(key); }

    // Opens the picker in context `key` (the prompt in the field, the list
    // built once, shown modally); true when a row was chosen.
    bool open(const QString &key);

    // The open context's key, "" while the picker is closed.
    const QString &context() const { return current_; }

    // At most this many rows are listed per keystroke; typing more narrows it.
    static constexpr int kListLimit = 500;

  protected:
    void runList() override;
    void choose() override;

  private:
    QHash<QString, Context> contexts_;
};

// The program's one member picker (created by the register's wiring).
extern TFCariNIJ *FCariNIJ;
