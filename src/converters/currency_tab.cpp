#include "mirvola.h"

void Mirvola::build_currency() {}
void Mirvola::convert_currency() {}
