/*
 * Fixed output texts and the builders that put a path or parameter name into a message. The two
 * CGI headers each end in an empty line, which closes the header block, so anything written after
 * one of them is the body.
 */
#pragma once
// Everything zco2html says, byte for byte (Windows-1252).
#include <string>
#include <string_view>

namespace zandrel::helpgen {

// Written before a rendered page; a refusal or a missing template gets PlainTextHeader instead.
inline constexpr std::string_view CgiHeader = "Content-Type: text/html\n\n";
inline constexpr std::string_view PlainTextHeader = "Content-Type: text/plain\n\n";

inline constexpr std::string_view NoParametersMessage =
    "error: Weder Parameter angegeben noch QUERY_STRING gesetzt.\n"
    "       Fuer Hilfe einzel -h aufrufen.\n";

inline constexpr std::string_view UsageText =
    "\nVerwendung:\n\n"
    "einzel [par]   oder in CGIs, wobei par = ...\n"
    "   dir=&sub=&eintrag=&form=&ini=&out=\n"
    "      dir=      Relativer Pfad zu den Vorlagendateien\n"
    "      sub=      Unterordner in der Datenbank (optional)\n"
    "      eintrag=  Sektionen in der DatenbankINIDatei (durch Komma getrennt)\n"
    "      form=     Formularvorlage (ohne .tmpl) im Vorlagenverzeichnis\n"
    "      ini=      Aus dieser DatenbankINIDatei lesen (optional)\n"
    "      out=      Ausgaben in diese Datei schreiben (optional)\n\n";

// The path goes in exactly as passed, so the caller decides whether a full or a shortened path is
// shown.
inline std::string CannotOpenIniMessage(std::string_view path)
{
    return "Could not open INI file: " + std::string(path) + " \n";
}

// "öffnen" with the Windows-1252 byte for "ö".
inline std::string CannotOpenTemplateMessage(std::string_view path)
{
    return "Konnte Vorlage nicht \xF6" "ffnen: " + std::string(path) + "\n";
}

// Without a line feed, as it has always been.
inline std::string CannotOpenOutputMessage(std::string_view out)
{
    return "error: Konnte die Ausgabedatei " + std::string(out) + " nicht oeffnen.";
}

inline std::string RefusedPathMessage(std::string_view parameter)
{
    // The parameter's name is followed by "=", so a refused dir gives "Abgelehnt: dir= darf kein
    // absoluter Pfad sein ...".
    return "Abgelehnt: " + std::string(parameter) +
           "= darf kein absoluter Pfad sein und keinen Teil \"..\" enthalten.\n";
}

} // namespace zandrel::helpgen
