#pragma once

// Repeats a macro over a list of arguments (up to 256), as the field-list macros need.
#define KELVARA_PP_PARENS ()
#define KELVARA_PP_EXPAND(...)                                                                     \
    KELVARA_PP_EXPAND4(KELVARA_PP_EXPAND4(KELVARA_PP_EXPAND4(KELVARA_PP_EXPAND4(__VA_ARGS__))))
#define KELVARA_PP_EXPAND4(...)                                                                    \
    KELVARA_PP_EXPAND3(KELVARA_PP_EXPAND3(KELVARA_PP_EXPAND3(KELVARA_PP_EXPAND3(__VA_ARGS__))))
#define KELVARA_PP_EXPAND3(...)                                                                    \
    KELVARA_PP_EXPAND2(KELVARA_PP_EXPAND2(KELVARA_PP_EXPAND2(KELVARA_PP_EXPAND2(__VA_ARGS__))))
#define KELVARA_PP_EXPAND2(...)                                                                    \
    KELVARA_PP_EXPAND1(KELVARA_PP_EXPAND1(KELVARA_PP_EXPAND1(KELVARA_PP_EXPAND1(__VA_ARGS__))))
#define KELVARA_PP_EXPAND1(...) __VA_ARGS__

// KELVARA_PP_FOR_EACH(m, ctx, a, b) -> m(ctx, a) m(ctx, b)
#define KELVARA_PP_FOR_EACH(macro, ctx, ...)                                                       \
    __VA_OPT__(KELVARA_PP_EXPAND(KELVARA_PP_FOR_EACH_STEP(macro, ctx, __VA_ARGS__)))
#define KELVARA_PP_FOR_EACH_STEP(macro, ctx, first, ...)                                           \
    macro(ctx, first)                                                                              \
        __VA_OPT__(KELVARA_PP_FOR_EACH_AGAIN KELVARA_PP_PARENS(macro, ctx, __VA_ARGS__))
#define KELVARA_PP_FOR_EACH_AGAIN() KELVARA_PP_FOR_EACH_STEP

// KELVARA_PP_FOR_EACH_PAIR(m, ctx, a, 1, b, 2) -> m(ctx, a, 1) m(ctx, b, 2)
#define KELVARA_PP_FOR_EACH_PAIR(macro, ctx, ...)                                                  \
    __VA_OPT__(KELVARA_PP_EXPAND(KELVARA_PP_FOR_EACH_PAIR_STEP(macro, ctx, __VA_ARGS__)))
#define KELVARA_PP_FOR_EACH_PAIR_STEP(macro, ctx, first, second, ...)                              \
    macro(ctx, first, second)                                                                      \
        __VA_OPT__(KELVARA_PP_FOR_EACH_PAIR_AGAIN KELVARA_PP_PARENS(macro, ctx, __VA_ARGS__))
#define KELVARA_PP_FOR_EACH_PAIR_AGAIN() KELVARA_PP_FOR_EACH_PAIR_STEP
