#pragma once

#include <QString>
#include <QStringView>

// The module's parameter file TCEPBPARAM.INI in the exercise's data folder
// (path code "D"), sections "PCEPB" and "TCEPB". Every call resolves
// the location from Qora.ini anew and opens, reads or writes, and closes the
// file through IniFile; nothing is cached. A missing file or key reads as empty;
// the first write creates the file (not the folder).
// Values are returned as the profile reading gives them (surrounding blanks
// trimmed, nothing else); callers that compare after trimming trim themselves.
class ParamFile {
public:
    static constexpr QStringView FileName = u"TCEPBPARAM.INI";

    // Sections and keys, named as they are spelled in the file.
    static constexpr QStringView PCEPB = u"PCEPB";
    static constexpr QStringView TCEPB = u"TCEPB";

    // Section "PCEPB".
    static constexpr QStringView NOME = u"NOME";                   // secretary's name
    static constexpr QStringView CPF = u"CPF";                     // secretary's CPF
    static constexpr QStringView TIPO = u"TIPO";                   // kind of appointing act
    static constexpr QStringView CAMINHO = u"CAMINHO";             // output folder
    static constexpr QStringView UNIDADE = u"UNIDADE";             // managing-unit code
    static constexpr QStringView ENTE_TRANS = u"ENTE_TRANS";       // transferring managing unit
    static constexpr QStringView CAM_REC_EXTRA = u"CAM_REC_EXTRA"; // transfer extra-budget revenue
    static constexpr QStringView CAM_DEP_EXTRA = u"CAM_DEP_EXTRA"; // transfer extra-budget expense
    static constexpr QStringView LICITACAO = u"LICITACAO";         // "1": procurement register
    static constexpr QStringView BLOCO_NOTAS = u"BLOCO_NOTAS";     // text editor program
    // Section "TCEPB".
    static constexpr QStringView PNLERRO = u"PNLERRO"; // status list height percentage

    // ResolvePath("D") + "TCEPBPARAM.INI". Throws settings::PathError only in
    // cases ResolvePath does (never for "D").
    static QString path();
    // The value, or empty when the file, section or key is absent.
    static QString read(QStringView section, QStringView key);
    // Throws IniFileError when the file cannot be written (e.g. missing folder).
    static void write(QStringView section, QStringView key, const QString& value);
};
