#pragma once

// The program's name and the version shown in the main window's footer.
inline constexpr const char* NOME_PROGRAMMA = "Fatture";
inline constexpr const char* VERSIONE_PROGRAMMA = "Versione 8.6";
inline constexpr const char* DATA_VERSIONE = "10.05.2017";
// The name of the desktop entry (it.studiotecnico.Fatture.desktop).
inline constexpr const char* ID_DESKTOP = "it.studiotecnico.Fatture";
