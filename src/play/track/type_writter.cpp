#include "play/track/type_writter.h"

#include "platform/ui/text.h"

namespace game {

void TypeWritter::reflect(engine::TypeBuilder<TypeWritter>& t) {
    t.field("MyText", &TypeWritter::MyText)
        .field("_TextLabel", &TypeWritter::_TextLabel)
        .field("TypingCompleted", &TypeWritter::TypingCompleted)
        .field("OkButon", &TypeWritter::OkButon);
    t.op("AutoTypeMethod", &TypeWritter::AutoTypeMethod);
}

void TypeWritter::AutoTypeMethod(std::string CurentText) {
    MyText = CurentText;
    startRoutine(typeText(std::move(CurentText)));
}

namespace {
// The length of the UTF-8 sequence that starts with `lead`, so a letter is never split.
size_t letterLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
} // namespace

engine::Routine TypeWritter::typeText(std::string text) {
    size_t at = 0;
    while (at < text.size()) {
        const size_t n = letterLength(static_cast<unsigned char>(text[at]));
        // The label is read at every letter: the caller may point the typer elsewhere.
        if (engine::Text* label = _TextLabel.get()) label->text += text.substr(at, n);
        at += n;
        co_await engine::waitSeconds(kSecondsPerLetter);
    }
    if (OkButon) OkButon->setActive(true);
    TypingCompleted = true;
}

} // namespace game
