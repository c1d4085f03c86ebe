#pragma once

#include "document/Utf8.h"
#include "notebody/BodyTextScan.h"
#include "notebody/NoteBody.h"

#include <QStringDecoder>
#include <QStringList>
#include <QUuid>

#include <vector>

namespace corvanta::testing {

// What the text scan hands over: each paragraph's text joined, with the runs
// checked as UTF-8 as every sink that needs text checks them. The scan must
// read every body as the full decoder does: the same paragraphs and text
// where it decodes, a refusal where it does not.
class ScannedBodyText final : public BodyTextSink {
public:
    QStringList paragraphs;
    int objects = 0;     // separator lines, pictures and attached files
    bool inOrder = true; // the paragraphs came numbered from 0 up

    void paragraph(int index) override
    {
        inOrder = inOrder && index == paragraphs.size();
        paragraphs << QString();
    }
    bool text(QByteArrayView utf8, const char *) override
    {
        if (!isValidUtf8(utf8))
            return false;
        // A leading U+FEFF is text here, not a byte-order mark.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        paragraphs.last() += decoder(utf8);
        return true;
    }
    void separator(int) override { ++objects; }
    void picture() override { ++objects; }
    void attachment(QByteArrayView) override { ++objects; }
    void noteLink(QByteArrayView identity) override { noteLinks.push_back(QUuid::fromRfc4122(identity)); }

    std::vector<QUuid> noteLinks; // in the order the runs come
};

// The note links of a decoded body's runs, in order.
inline std::vector<QUuid> noteLinksOf(const NoteBody &body)
{
    std::vector<QUuid> links;
    for (const Paragraph &p : body.paragraphs) {
        for (const BodyItem &item : p.items) {
            if (const auto *run = std::get_if<TextRun>(&item); run && !run->noteLink.isNull())
                links.push_back(run->noteLink);
        }
    }
    return links;
}

// The text of each paragraph of a decoded body, runs joined.
inline QStringList paragraphTexts(const NoteBody &body)
{
    QStringList texts;
    for (const Paragraph &p : body.paragraphs) {
        QString text;
        for (const BodyItem &item : p.items) {
            if (const auto *run = std::get_if<TextRun>(&item))
                text += run->text;
        }
        texts << text;
    }
    return texts;
}

} // namespace corvanta::testing
