#include "game/tenant/book/BookServices.h"

namespace AppLogic {

namespace {
BookServices *&installed() {
    static BookServices *s = nullptr;
    return s;
}
} // namespace

BookServices &BookServices::Get() {
    static BookServices cautious;
    auto *s = installed();
    return s ? *s : cautious;
}

void BookServices::Install(BookServices *services) { installed() = services; }

} // namespace AppLogic
