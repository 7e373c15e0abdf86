#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace tv {

// Every line a mail client sends and receives, kept for the run and written whole to a log
// file. Secrets never reach it: the argument of PASS, the initial response of AUTH and any
// line sent in answer to a server continuation ("+ " in POP3, "334" in SMTP) are masked.
class ProtocolTranscript {
  public:
    static const QByteArray Mask;

    // Chunks as the network layer hands them over; they may hold several lines or part of one.
    void addCommands(QByteArrayView chunk);
    void addReplies(QByteArrayView chunk);
    void addData(QByteArrayView chunk, bool incoming); // message content, never masked

    QStringList lines() const;
    void clear();

    // Writes the whole transcript to the file, replacing it; creates the folder when missing.
    // False when the file cannot be written.
    bool save(const QString& filePath) const;

  private:
    template <typename LineFn> static void split(QByteArray& pending, QByteArrayView chunk, LineFn onLine);
    void append(const char* prefix, QByteArrayView line);

    QByteArray m_text; // "C: " and "S: " lines, LF-terminated; kept as bytes, mail runs are long
    QByteArray m_commands, m_replies, m_dataIn, m_dataOut; // unfinished lines
    bool m_continuation = false;                           // the server asked for a SASL response
};

} // namespace tv
