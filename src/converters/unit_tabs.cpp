#include "mirvola.h"

void Mirvola::build_data_size() {}
void Mirvola::convert_data_size() {}
void Mirvola::build_weight() {}
void Mirvola::convert_weight() {}
void Mirvola::build_length() {}
void Mirvola::convert_length() {}
void Mirvola::build_volume() {}
void Mirvola::convert_volume() {}
void Mirvola::build_time() {}
void Mirvola::convert_time() {}
void Mirvola::build_temperature() {}
void Mirvola::convert_temperature() {}
void Mirvola::build_speed() {}
void Mirvola::convert_speed() {}
