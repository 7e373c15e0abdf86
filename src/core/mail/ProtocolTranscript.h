#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tv {

// Every line a mail client sends and receives, kept for the run and written whole to a log
// file. Secrets never reach it: the argument of PASS, the initial response of AUTH and any
// line sent in answer to a server continuation ("+ " in POP3, "334" in SMTP) are masked.
class ProtocolTranscript {
public:
    static const QString Mask;

    // Chunks as the network layer hands them over; they may hold several lines or part of one.
    void addCommands(const QByteArray& chunk);
    void addReplies(const QByteArray& chunk);
    void addData(const QByteArray& chunk, bool incoming); // message content, never masked

    const QStringList& lines() const { return m_lines; }
    void clear();

    // Writes the whole transcript to the file, replacing it; creates the folder when missing.
    // False when the file cannot be written.
    bool save(const QString& filePath) const;

private:
    struct Direction {
        QByteArray pending;
    };
    template <typename LineFn> void split(Direction& dir, const QByteArray& chunk, LineFn onLine);
    void addCommandLine(const QString& line);
    void addReplyLine(const QString& line);

    QStringList m_lines;
    Direction m_commands, m_replies, m_dataIn, m_dataOut;
    bool m_continuation = false; // the server asked for a SASL response
};

} // namespace tv
