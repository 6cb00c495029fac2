// The page's game carries no translation: the table of languages and of the
// German texts is compiled in, and a language's texts come with the page's
// file of that language when it is chosen (catalogue_web.cpp, written by
// tools/catalogues.py).
#pragma once

#include <span>
#include <string_view>

// The slots of the language `code`'s texts, aligned to CatalogueKeys, all
// nullptr (the German) until the web platform writes them; empty for German
// and for a code the game does not have.
std::span<const char*> CatalogueSlots(std::string_view code);
