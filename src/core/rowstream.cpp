/*
 * Implements RowStream: rows are pulled from a RowReader in batches as callers ask for them, and
 * the connection is held from construction until the reader ends, fails or is abandoned. When
 * reading stops, end hands the rows to the owning TQuery, unless it has run again since or reading
 * failed.
 */
#include <climits>

#include "core/connection.h"
#include "core/dberror.h"
#include "core/query.h"
#include "core/rowreader.h"

namespace {
// Rows read at a time beyond the one asked for.
constexpr int kAhead = 64;
}  // namespace

RowStream::RowStream(TConnection &c, std::unique_ptr<RowReader> reader, TQuery *owner, quint64 run)
    : conn_(c), reader_(std::move(reader)), columns_(reader_->columns()), owner_(owner), run_(run) {
    conn_.hold(this);
}

RowStream::~RowStream() {
    if (owner_ && owner_->stream_.lock().get() == this) owner_->stream_.reset();
    if (reader_) {
        reader_.reset();  // the rest is read and dropped by the driver
        conn_.release(this);
    }
}

bool RowStream::has(int row) {
    // Asking for row 10 when 5 have been read reads up to row 74 (row plus kAhead), or fewer if
    // the rows end first.
    if (row >= rows_.size() && reader_) readTo(row + kAhead);
    return row >= 0 && row < rows_.size();
}

void RowStream::readAll() {
    readTo(INT_MAX);
}

void RowStream::readTo(int row) {
    // reading_ makes a nested call return at once while a read is in progress.
    if (!reader_ || reading_) return;
    reading_ = true;
    try {
        RowView view;
        reader_->begin(view);
        bool more = true;
        while (rows_.size() <= row && (more = reader_->next(view))) rows_.push_back(reader_->decode(view));
        reading_ = false;
        // end runs only when the rows ran out, not when the asked-for row was reached.
        if (!more) end();
    } catch (const DbError &e) {
        reading_ = false;
        failure_ = e.message().isEmpty() ? QStringLiteral("Pembacaan data terhenti (kode %1).").arg(e.code()) : e.message();
        end();
    }
}

void RowStream::end() {
    reader_.reset();
    conn_.release(this);
    // The statement's rows, unless it has run again since.
    if (owner_ && owner_->runs_ == run_ && failure_.isEmpty()) owner_->take(columns_, rows_, true);
}

void RowStream::abandon(const QString &why) {
    if (!reader_ || reading_) return;
    failure_ = why;
    reader_.reset();
    conn_.release(this);
}
