#pragma once
// Names each manager call for the call observer, then makes it (App's own sources only).
#define APP_CALL(expr)                                                                                                 \
    do {                                                                                                               \
        NoteCall(#expr);                                                                                               \
        expr;                                                                                                          \
    } while (0)
