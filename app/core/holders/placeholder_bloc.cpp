#include "core/holders/placeholder_bloc.h"

namespace kelvara::core {

PlaceholderBloc::PlaceholderBloc(QObject *parent)
    : StateHolder(PlaceholderState{}, parent)
{
    on<PlaceholderEvent>([](const PlaceholderEvent &) {});
}

} // namespace kelvara::core
