#include "mirvola.h"

void Mirvola::build_translator() {}
void Mirvola::do_translate() {}
