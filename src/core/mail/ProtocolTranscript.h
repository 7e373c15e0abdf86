#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace tv {

// The command and status lines a mail client exchanges, kept for the run and written whole to
// a log file. Message data is noted as one line with its size, and only the last few megabytes
// are kept, so that the transcript never grows with the mail. Secrets never reach it: the
// argument of PASS, the initial response of AUTH and any line sent in answer to a server
// continuation ("+ " in POP3, "334" in SMTP) are masked.
class ProtocolTranscript {
  public:
    static const QByteArray Mask;
    static constexpr qsizetype DefaultLimit = 4 * 1024 * 1024;

    explicit ProtocolTranscript(qsizetype limit = DefaultLimit) : m_limit(limit) {}

    void addCommand(QByteArrayView line); // without the line end
    void addReply(QByteArrayView line);
    void addData(qint64 bytes, bool incoming); // message content: its size only

    QStringList lines() const;
    void clear();

    // Writes the transcript to the file, replacing it; creates the folder when missing.
    // False when the file cannot be written.
    bool save(const QString& filePath) const;

  private:
    void append(const char* prefix, QByteArrayView line);

    QByteArray m_text; // "C: " and "S: " lines, LF-terminated; kept as bytes, mail runs are long
    qsizetype m_limit;
    bool m_continuation = false; // the server asked for a SASL response
};

} // namespace tv
