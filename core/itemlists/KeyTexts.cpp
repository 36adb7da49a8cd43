#include "core/itemlists/KeyTexts.h"

#include "platform/rtl/Win1252.h"

#include <QMutex>

#include <string>
#include <unordered_map>

namespace KeyTexts {

namespace {

QString MadeText(std::string_view bytes)
{
    return FromWin1252(bytes.data(), qsizetype(bytes.size()));
}

// The kept texts by their bytes. A map's entries never move, so the characters of a
// kept text stay where its QString refers to them; the table itself is never freed.
class TKeptTexts
{
public:
    QString Shared(std::string_view bytes)
    {
        const QMutexLocker lock(&FLock);
        const auto found = FTexts.find(bytes);
        if (found != FTexts.end())
            return RawText(found->second);
        if (FTexts.size() >= MaxKeptTexts)
            return MadeText(bytes);
        const auto kept = FTexts.emplace(std::string(bytes), MadeText(bytes).toStdU16String()).first;
        return RawText(kept->second);
    }

#ifdef ZER_FUZZ_BUILD
    void Forget()
    {
        const QMutexLocker lock(&FLock);
        decltype(FTexts)().swap(FTexts);
    }
#endif

private:
    struct THash
    {
        using is_transparent = void;
        size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>()(bytes); }
    };

    static QString RawText(const std::u16string &characters)
    {
        return QString::fromRawData(reinterpret_cast<const QChar *>(characters.data()), qsizetype(characters.size()));
    }

    QMutex FLock;
    std::unordered_map<std::string, std::u16string, THash, std::equal_to<>> FTexts;
};

TKeptTexts &KeptTexts()
{
    static auto *texts = new TKeptTexts;
    return *texts;
}

} // namespace

QString Shared(std::string_view win1252Bytes)
{
    if (win1252Bytes.size() > MaxKeptLength)
        return MadeText(win1252Bytes);
    return KeptTexts().Shared(win1252Bytes);
}

#ifdef ZER_FUZZ_BUILD
void ForgetKeptTexts()
{
    KeptTexts().Forget();
}
#endif

} // namespace KeyTexts
