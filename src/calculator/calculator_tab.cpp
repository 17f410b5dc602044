#include "mirvola.h"

void Mirvola::build_calculator() {}
void Mirvola::calc_button(const QString &) {}
