#pragma once
// Rewriting the open data set as one new .xy file once point records were
// removed: the work file of the surviving records and the rebuild itself.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace maintenance {

// A work file beside the open set (inside its workspace when it has one, so
// that a rename stays on one file system), under a unique name that starts
// with stem ("transit", "transit2", "newfile"); removed when the object goes.
class WorkFile {
  public:
    // Raises rt::Error when the folder refuses the file.
    explicit WorkFile(const QString& stem);
    ~WorkFile();
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;
    const QString& path() const { return path_; }
    // Appends bytes at the end; raises rt::Error.
    void append(const QByteArray& bytes);
    // Bytes appended so far.
    int64_t size() const { return size_; }
    // Puts the work file in place of target (synced, closed, renamed); it is
    // gone afterwards, also when that fails. Raises rt::Error.
    void putinplace(const QString& target);

  private:
    QString path_;
    int fd_ = -1;
    int64_t size_ = 0;
};

// Writes the open set as a new .xy file from its companions (parameter
// record, curve records, weights, comments, tunings) with the point records
// of transit (30-byte records in final order, at least as many as the curve
// records count) and puts it in place of the set's file; the bytes are those
// of a save. True once in place: the modified marks are cleared and files 1
// to 5 (and 7 when the set has weights) are open again. True too when the
// save failed but the rebuilt set could be kept as the working copy: the user
// is told, the set stays marked modified and the next save writes it. False
// after telling the user when not even that could be done: the set's file,
// the companions and the modified marks are as before the call. transit is
// removed in every case.
bool rebuildxy(const QString& transit);

} // namespace maintenance
