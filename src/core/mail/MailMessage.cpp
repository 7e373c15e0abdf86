/*
 * Converts between raw Internet mail and the MailMessage fields using GMime. Parsing wraps the
 * received bytes in an InPlaceMail stream without copying them, reads the headers and the sender,
 * then walks the MIME tree with PartCollector. PartCollector puts inline plain and HTML texts into
 * the body and everything else into attachments. Attachments taken from parts hold a
 * MailPartSource that shares the InPlaceMail, so they decode on demand after parse has returned.
 * Sending goes the other way: toMime builds a GMime message from the fields, with one UTF-8 text
 * part plus a base64 part per attachment, and writes it with CRLF line ends.
 */
#include "core/mail/MailMessage.h"

#include "core/data/FieldNames.h"
#include "core/mail/GMimeLibrary.h"
#include "core/mail/MailCharset.h"

#include <QFile>
#include <QFileInfo>
#include <functional>

// GLib uses Qt's "signals" keyword as a member name.
#undef signals
#include <gmime/gmime.h>

namespace tv {

namespace {

// 8-bit header text without a declared charset: UTF-8 when it is valid UTF-8, else windows-1252.
GMimeParserOptions* parserOptions() {
    // Built once, on first use, after useGMime; the static is never freed and serves every later
    // parse and header decode in the process.
    static GMimeParserOptions* options = [] {
        useGMime();
        GMimeParserOptions* created = g_mime_parser_options_new();
        // The list must end in nullptr; GMime tries the charsets in order, so UTF-8 is taken
        // whenever the bytes are valid UTF-8.
        const char* fallback[] = {"utf-8", "windows-1252", nullptr};
        g_mime_parser_options_set_fallback_charsets(created, fallback);
        return created;
    }();
    return options;
}

// Owns one GObject reference.
template <typename T> struct GRef {
    T* p = nullptr;
    explicit GRef(T* object) : p(object) {}
    // Unrefs only when a reference was taken, so a null result from a failed GMime call can be
    // wrapped too.
    ~GRef() {
        if (p)
            g_object_unref(p);
    }
    // Copying is disabled because two copies would each unref the same object.
    GRef(const GRef&) = delete;
    GRef& operator=(const GRef&) = delete;
    T* get() const { return p; }
};

// A received mail read where it lies: the parser only reads, so a large mail is not copied
// once more. Shared by the attachments decoded from it later; it holds a reference to the
// bytes so they outlive the caller's.
class InPlaceMail {
  public:
    // Members initialise in declaration order, so m_raw exists before m_bytes points into its
    // buffer; as m_raw is const and never detaches, that pointer stays valid for the object's
    // whole life.
    explicit InPlaceMail(const QByteArray& raw)
        : m_raw(raw),
          m_bytes(g_byte_array_new_take(reinterpret_cast<guint8*>(const_cast<char*>(m_raw.constData())),
                                        gsize(m_raw.size()))),
          m_stream(g_mime_stream_mem_new_with_byte_array(m_bytes)) {
        // With the stream not owning the array, unreffing the stream leaves the array to this
        // class's destructor, which frees only the wrapper.
        g_mime_stream_mem_set_owner(GMIME_STREAM_MEM(m_stream), FALSE);
    }
    ~InPlaceMail() {
        // The stream goes first, as it still refers to m_bytes.
        g_object_unref(m_stream);
        g_byte_array_free(m_bytes, FALSE); // the wrapper only; the bytes are m_raw's
    }
    // Copies would free the same array wrapper and unref the same stream twice.
    InPlaceMail(const InPlaceMail&) = delete;
    InPlaceMail& operator=(const InPlaceMail&) = delete;
    GMimeStream* get() const { return m_stream; }

  private:
    const QByteArray m_raw;
    GByteArray* m_bytes;
    GMimeStream* m_stream;
};

} // namespace

// The encoded content of one part of a received mail, decoded only when read.
class MailPartSource {
  public:
    // Takes its own reference to the content wrapper and shares the InPlaceMail, so the mail bytes
    // stay alive for as long as this source does.
    MailPartSource(std::shared_ptr<const InPlaceMail> mail, GMimeDataWrapper* content)
        : m_mail(std::move(mail)), m_content(content) {
        g_object_ref(m_content);
    }
    ~MailPartSource() { g_object_unref(m_content); }
    MailPartSource(const MailPartSource&) = delete;
    MailPartSource& operator=(const MailPartSource&) = delete;

    // Hands the decoded bytes to the sink piece by piece; false when the sink refused one.
    bool read(const std::function<bool(QByteArrayView)>& sink) const {
        // Decoded output passes through a fixed 256 KiB (262144-byte) buffer, whatever the
        // attachment's size.
        constexpr gsize Piece = 256 * 1024;
        GMimeStream* encoded = g_mime_data_wrapper_get_stream(m_content);
        // Rewinds the encoded stream, so every read, including a second one of the same part,
        // starts from the beginning.
        g_mime_stream_reset(encoded);
        GRef<GMimeStream> decoded(g_mime_stream_filter_new(encoded));
        const GMimeContentEncoding encoding = g_mime_data_wrapper_get_encoding(m_content);
        // Only these three encodings need a decoder; 7bit, 8bit and binary content passes through
        // the filter stream unchanged.
        if (encoding == GMIME_CONTENT_ENCODING_BASE64 || encoding == GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE ||
            encoding == GMIME_CONTENT_ENCODING_UUENCODE) {
            // FALSE selects decoding rather than encoding.
            GRef<GMimeFilter> decoder(g_mime_filter_basic_new(encoding, FALSE));
            g_mime_stream_filter_add(GMIME_STREAM_FILTER(decoded.get()), decoder.get());
        }
        std::vector<char> piece(Piece);
        for (;;) {
            // Zero marks the end and a negative count a failed read; both stop the loop and return
            // true.
            const gssize n = g_mime_stream_read(decoded.get(), piece.data(), Piece);
            if (n <= 0)
                return true;
            // A refused piece stops reading at once; pieces already handed over stay with the
            // sink.
            if (!sink(QByteArrayView(piece.data(), qsizetype(n))))
                return false;
        }
    }

  private:
    // Keeps the mail's bytes alive for as long as any attachment can still read this part.
    std::shared_ptr<const InPlaceMail> m_mail;
    GMimeDataWrapper* m_content;
};

namespace {

// Takes ownership of a GLib-allocated string: converts it from UTF-8, then frees it.
QString takeGString(char* text) {
    const QString result = QString::fromUtf8(text);
    g_free(text);
    return result;
}

// Copies the memory stream's bytes, so the result outlives the stream.
QByteArray bytesOf(GMimeStream* stream) {
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream));
    return QByteArray(reinterpret_cast<const char*>(bytes->data), qsizetype(bytes->len));
}

// Decodes the whole part into memory at once, as used for inline texts; a part without content
// gives empty bytes.
QByteArray decodedContent(GMimePart* part) {
    GMimeDataWrapper* wrapper = g_mime_part_get_content(part);
    if (!wrapper)
        return {};
    GRef<GMimeStream> out(g_mime_stream_mem_new());
    g_mime_data_wrapper_write_to_stream(wrapper, out.get());
    return bytesOf(out.get());
}

// An attached mail as the bytes it came with.
QByteArray mailBytes(GMimeMessage* message) {
    GRef<GMimeStream> out(g_mime_stream_mem_new());
    g_mime_object_write_to_stream(GMIME_OBJECT(message), nullptr, out.get());
    return bytesOf(out.get());
}

// Empty when the part declares no charset, which decodeMailText then answers with its fallback.
QByteArray charsetOf(GMimeObject* object) {
    return QByteArray(g_mime_object_get_content_type_parameter(object, "charset"));
}

// Lower-cased, so comparisons with literals such as "text/html" match whatever case the mail used;
// a part without a content type counts as text/plain.
QString mimeType(GMimeObject* object) {
    GMimeContentType* type = g_mime_object_get_content_type(object);
    return type ? takeGString(g_mime_content_type_get_mime_type(type)).toLower()
                : QStringLiteral("text/plain");
}

// The first mailbox in list order, looking inside groups; a group with no member address is
// skipped, and a null or empty list gives an empty address. For "Team: a@x;, b@y" the result is
// a@x.
MailAddress firstMailbox(InternetAddressList* list) {
    if (!list)
        return {};
    for (int i = 0; i < internet_address_list_length(list); ++i) {
        InternetAddress* address = internet_address_list_get_address(list, i);
        if (INTERNET_ADDRESS_IS_GROUP(address)) {
            const MailAddress member =
                firstMailbox(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)));
            if (!member.address.isEmpty())
                return member;
        } else if (INTERNET_ADDRESS_IS_MAILBOX(address)) {
            return {QString::fromUtf8(internet_address_get_name(address)),
                    QString::fromUtf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)))};
        }
    }
    return {};
}

// The decoded value. GMime reads encoded words in a charset it does not know as UTF-8 and
// drops what is not; those words are rewritten first.
QString headerValue(GMimeHeader* header) {
    const QByteArray raw(g_mime_header_get_raw_value(header));
    const QByteArray known = withKnownHeaderCharsets(raw);
    // Nothing was rewritten, so GMime's own decoded value is kept; otherwise the rewritten raw
    // text is unfolded and decoded again with the shared parser options.
    if (known == raw)
        return QString::fromUtf8(g_mime_header_get_value(header)).trimmed();
    char* unfolded = g_mime_utils_header_unfold(known.constData());
    const QString value = takeGString(g_mime_utils_header_decode_text(parserOptions(), unfolded));
    g_free(unfolded);
    return value.trimmed();
}

// A part counts as attached when it names a file or its disposition says attachment, even when it
// is text.
bool isAttached(GMimePart* part) {
    return g_mime_part_get_filename(part) || g_mime_part_is_attachment(part);
}

// The inline plain or HTML text a part stands for; empty for anything else.
QString inlineTextType(GMimeObject* object) {
    // Only text parts that are not attached qualify, and of those only plain and HTML; a
    // text/calendar part, for example, becomes an attachment.
    if (!GMIME_IS_TEXT_PART(object) || isAttached(GMIME_PART(object)))
        return {};
    const QString type = mimeType(object);
    return type == QLatin1String("text/plain") || type == QLatin1String("text/html") ? type : QString();
}

// Drops every CR and one trailing LF, so "a\r\nb\r\n" becomes "a\nb", ready to split into lines.
QString plainText(QString text) {
    text.remove(QLatin1Char('\r'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

// The parts of a parsed mail: inline plain and HTML texts make the body, everything else is
// an attachment. Of alternatives only one is read: the plain text, as the body is stored as
// lines where it can be.
struct PartCollector {
    // Handed to each MailPartSource, so received attachments keep the mail bytes alive.
    std::shared_ptr<const InPlaceMail> mail;
    std::vector<MailBodyPart> body;
    std::vector<MailAttachment> attachments;

    // A node that is none of these three kinds is ignored; an attached mail is written out at once
    // and named from its filename parameter, else message.eml.
    void collect(GMimeObject* object) {
        if (GMIME_IS_MULTIPART(object)) {
            collectMultipart(GMIME_MULTIPART(object));
        } else if (GMIME_IS_MESSAGE_PART(object)) {
            GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
            const char* name = g_mime_object_get_content_disposition_parameter(object, "filename");
            if (inner)
                attachments.emplace_back(name ? QString::fromUtf8(name) : QStringLiteral("message.eml"),
                                         mailBytes(inner));
        } else if (GMIME_IS_PART(object)) {
            collectPart(GMIME_PART(object));
        }
    }

    void collectMultipart(GMimeMultipart* multipart) {
        const int count = g_mime_multipart_get_count(multipart);
        if (count == 0) {
            // Without a usable boundary the parser finds no parts and leaves the whole body
            // in the prologue.
            const QByteArray prologue(g_mime_multipart_get_prologue(multipart));
            if (!prologue.isEmpty())
                body.push_back({false, plainText(decodeMailText(prologue, {}))});
            return;
        }
        // Only one child of alternatives is followed; a multipart chosen there is then walked in
        // full.
        if (mimeType(GMIME_OBJECT(multipart)) == QLatin1String("multipart/alternative")) {
            collect(g_mime_multipart_get_part(multipart, preferredAlternative(multipart)));
            return;
        }
        for (int i = 0; i < count; ++i)
            collect(g_mime_multipart_get_part(multipart, i));
    }

    // The index of the first inline text/plain child; 0 when there is none, so an alternative with
    // only HTML still gives a body from its first child.
    static int preferredAlternative(GMimeMultipart* multipart) {
        for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i) {
            if (inlineTextType(g_mime_multipart_get_part(multipart, i)) == QLatin1String("text/plain"))
                return i;
        }
        return 0;
    }

    void collectPart(GMimePart* part) {
        GMimeObject* object = GMIME_OBJECT(part);
        const QString textType = inlineTextType(object);
        if (!textType.isEmpty()) {
            // HTML keeps its line ends as they came; plain text is normalised to LF lines.
            QString text = decodeMailText(decodedContent(part), charsetOf(object));
            if (textType == QLatin1String("text/html"))
                body.push_back({true, std::move(text)});
            else
                body.push_back({false, plainText(std::move(text))});
            return;
        }
        const char* fileName = g_mime_part_get_filename(part);
        const QString name = fileName ? QString::fromUtf8(fileName) : QStringLiteral("attachment");
        // A part with content is read from the mail on demand; one without content gets an empty
        // attachment, so it still shows by name.
        GMimeDataWrapper* content = g_mime_part_get_content(part);
        if (content)
            attachments.emplace_back(name, std::make_shared<const MailPartSource>(mail, content), charsetOf(object));
        else
            attachments.emplace_back(name, QByteArray(), charsetOf(object));
    }
};

GMimeTextPart* textPart(const QString& contentType, const QString& text) {
    // The subtype is what follows the slash: "text/html" gives html, and a type with no slash
    // gives an empty subtype and so plain.
    const QString subtype = contentType.section(QLatin1Char('/'), 1).trimmed();
    GMimeTextPart* part =
        g_mime_text_part_new_with_subtype(subtype.isEmpty() ? "plain" : subtype.toUtf8().constData());
    // Set the content and charset by hand: the convenience setter may pick another charset.
    const QByteArray utf8 = text.toUtf8();
    GRef<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(utf8.constData(), size_t(utf8.size())));
    GRef<GMimeDataWrapper> wrapper(
        g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(GMIME_PART(part), wrapper.get());
    g_mime_object_set_content_type_parameter(GMIME_OBJECT(part), "charset", "utf-8");
    // Picks an encoding that keeps the part 7-bit for transport, so UTF-8 text beyond ASCII is
    // encoded.
    g_mime_part_set_content_encoding(GMIME_PART(part), g_mime_part_get_best_content_encoding(
                                                           GMIME_PART(part), GMIME_ENCODING_CONSTRAINT_7BIT));
    return part;
}

GMimePart* attachmentPart(const MailAttachment& attachment) {
    // A received attachment is decoded whole here, as content() does, before it is wrapped.
    const QByteArray content = attachment.content();
    // Every attachment goes out as application/octet-stream in base64, whatever its file type, so
    // any bytes survive transport.
    GMimePart* part = g_mime_part_new_with_type("application", "octet-stream");
    GRef<GMimeStream> stream(
        g_mime_stream_mem_new_with_buffer(content.constData(), size_t(content.size())));
    GRef<GMimeDataWrapper> wrapper(
        g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(part, wrapper.get());
    g_mime_part_set_filename(part, attachment.fileName.toUtf8().constData());
    g_mime_part_set_content_encoding(part, GMIME_CONTENT_ENCODING_BASE64);
    return part;
}

} // namespace

MailAttachment::MailAttachment(QString fileName, QByteArray content, QByteArray charset)
    : fileName(std::move(fileName)), charset(std::move(charset)), m_content(std::move(content)) {}

MailAttachment::MailAttachment(QString fileName, std::shared_ptr<const MailPartSource> source,
                               QByteArray charset)
    : fileName(std::move(fileName)), charset(std::move(charset)), m_source(std::move(source)) {}

// Without a source the bytes are at hand; otherwise the part is decoded afresh on every call and
// collected into one array.
QByteArray MailAttachment::content() const {
    if (!m_source)
        return m_content;
    QByteArray content;
    // The sink never refuses, so reading runs to the end of the part.
    m_source->read([&content](QByteArrayView piece) {
        content.append(piece);
        return true;
    });
    return content;
}

bool MailAttachment::writeTo(QIODevice& device) const {
    // A short write counts as failure, both for bytes at hand and for any streamed piece, and a
    // failed piece stops the streaming.
    if (!m_source)
        return device.write(m_content) == m_content.size();
    return m_source->read(
        [&device](QByteArrayView piece) { return device.write(piece.data(), piece.size()) == piece.size(); });
}

MailMessage::MailMessage() {
    // Creating the parser options here sets GMime up before any message is parsed or built.
    parserOptions();
    reset();
}

void MailMessage::reset() {
    m_headers.clear();
    m_sender = {};
    m_recipients.clear();
    m_subject.clear();
    m_text.clear();
    m_html.clear();
    m_bodyParts.clear();
    // text/plain is the type both of a mail without a MIME part and of a message being composed
    // until set otherwise.
    m_contentType = QStringLiteral("text/plain");
    m_attachments.clear();
}

void MailMessage::parse(const QByteArray& raw) {
    // Every field is cleared first, so a mail that fails to parse leaves an empty message rather
    // than the previous one's fields.
    reset();
    const auto mail = std::make_shared<const InPlaceMail>(raw);
    GRef<GMimeParser> parser(g_mime_parser_new_with_stream(mail->get()));
    GRef<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), parserOptions()));
    if (!message.get())
        return;

    GMimeHeaderList* headers = g_mime_object_get_header_list(GMIME_OBJECT(message.get()));
    // Headers are kept in mail order, duplicates included, so header() finds the first of several
    // with the same name.
    for (int i = 0; i < g_mime_header_list_get_count(headers); ++i) {
        GMimeHeader* header = g_mime_header_list_get_header_at(headers, i);
        m_headers.emplace_back(QString::fromUtf8(g_mime_header_get_name(header)), headerValue(header));
    }
    m_sender = firstMailbox(g_mime_message_get_from(message.get()));
    // Taken from the decoded list, so the subject gets the same charset fallback as every other
    // header.
    m_subject = header(QStringLiteral("Subject"));

    GMimeObject* body = g_mime_message_get_mime_part(message.get());
    // A mail without a body part keeps its headers and the default content type.
    if (!body)
        return;
    m_contentType = mimeType(body);
    PartCollector parts{mail};
    parts.collect(body);
    // Plain and HTML texts are joined separately with LF, in mail order: plain parts "a" and "b"
    // give the text "a\nb".
    QStringList plain, html;
    for (const MailBodyPart& part : parts.body)
        (part.html ? html : plain) << part.text;
    m_text = plain.join(QLatin1Char('\n'));
    m_html = html.join(QLatin1Char('\n'));
    m_bodyParts = std::move(parts.body);
    m_attachments = std::move(parts.attachments);
}

// A linear, case-insensitive search in which the first match wins.
QString MailMessage::header(const QString& name) const {
    for (const auto& [key, value] : m_headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QStringList MailMessage::bodyLines() const {
    // An empty text gives no lines rather than one empty line; "a\n\nb" gives three lines with an
    // empty middle one.
    return m_text.isEmpty() ? QStringList{} : m_text.split(QLatin1Char('\n'));
}

void MailMessage::setBodyLines(const QStringList& lines) {
    m_text = lines.join(QLatin1Char('\n'));
    // CRs are removed after joining, so lines that end in CR or hold CRLF still give LF-only text.
    m_text.remove(QLatin1Char('\r'));
}

void MailMessage::addAttachmentFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(file.errorString().toStdString());
    // Only the file's name, without its directory, names the attachment; the whole file is read
    // into memory now.
    m_attachments.emplace_back(QFileInfo(path).fileName(), file.readAll());
}

QByteArray MailMessage::toMime() const {
    GRef<GMimeMessage> message(g_mime_message_new(TRUE));
    const QByteArray senderName = m_sender.name.toUtf8();
    // An empty display name is passed as null, so the From line holds only the address.
    g_mime_message_add_mailbox(message.get(), GMIME_ADDRESS_TYPE_FROM,
                               senderName.isEmpty() ? nullptr : senderName.constData(),
                               m_sender.address.toUtf8().constData());
    for (const MailAddress& to : m_recipients) {
        const QByteArray name = to.name.toUtf8();
        g_mime_message_add_mailbox(message.get(), GMIME_ADDRESS_TYPE_TO,
                                   name.isEmpty() ? nullptr : name.constData(),
                                   to.address.toUtf8().constData());
    }
    // Declaring UTF-8 lets GMime write a subject beyond ASCII as encoded words.
    g_mime_message_set_subject(message.get(), m_subject.toUtf8().constData(), "utf-8");
    GDateTime* now = g_date_time_new_now_local();
    g_mime_message_set_date(message.get(), now);
    g_date_time_unref(now);
    const QByteArray domain = m_sender.address.section(QLatin1Char('@'), 1).toUtf8();
    char* id = g_mime_utils_generate_message_id(domain.isEmpty() ? "localhost" : domain.constData());
    g_mime_message_set_message_id(message.get(), id);
    g_free(id);

    // The body is always one text part built from m_text in the subtype of m_contentType.
    GRef<GMimeTextPart> body(textPart(m_contentType, m_text));
    // Without attachments the text part is the whole body; with any, it is the first child of
    // multipart/mixed, followed by one part per attachment in list order.
    if (m_attachments.empty()) {
        g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(body.get()));
    } else {
        GRef<GMimeMultipart> mixed(g_mime_multipart_new_with_subtype("mixed"));
        g_mime_multipart_add(mixed.get(), GMIME_OBJECT(body.get()));
        for (const MailAttachment& attachment : m_attachments) {
            GRef<GMimePart> part(attachmentPart(attachment));
            g_mime_multipart_add(mixed.get(), GMIME_OBJECT(part.get()));
        }
        g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(mixed.get()));
    }

    GMimeFormatOptions* options = g_mime_format_options_new();
    // DOS newlines give the CRLF line ends that mail transport expects.
    g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
    char* mime = g_mime_object_to_string(GMIME_OBJECT(message.get()), options);
    g_mime_format_options_free(options);
    // Copied out so the GLib string can be freed at once.
    QByteArray result(mime);
    g_free(mime);
    return result;
}

} // namespace tv
