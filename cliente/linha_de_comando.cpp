// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "cliente/linha_de_comando.h"

#include "cliente/controle.h"
#include "versao.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace tarvelo::cliente {

namespace {

// The options the command line knows, in the order the usage lists them. `comando` empty:
// answered without the instance (help, version; installing the GNOME extension is handed over
// to the program). Every other one prints the state the instance is left
// in, whatever it did. `parametro`: how the usage names the option's argument; empty when it
// takes none. `caminho`: an optional file path, made absolute here, since the instance runs
// in another folder.
enum class Argumento { nenhum, opcional, obrigatorio, caminho };

// One row of the option table. Its views point at string literals, so they stay valid for the
// whole run. `nome` is what the user types and `comando` what is sent, and the two may differ:
// --boas-vindas sends boasVindas.
struct Opcao {
    std::string_view nome;
    std::string_view comando;
    Argumento argumento;
    std::string_view parametro;
    std::string_view ajuda;
};

// Where the command runs; none when the folder is gone.
std::optional<std::string> pastaAtual() {
    // getcwd fails with ERANGE while the buffer is too small, so it doubles (256, 512, 1024 and so
    // on) until the path fits. Another errno ends the search with none.
    std::string pasta(256, '\0');
    while (::getcwd(pasta.data(), pasta.size()) == nullptr) {
        if (errno != ERANGE) return std::nullopt;
        pasta.resize(pasta.size() * 2);
    }
    // getcwd ends the path with a NUL inside the larger buffer. Without this cut the leftover NULs
    // would stay in the string, and a file name appended later would land after them.
    pasta.resize(std::strlen(pasta.c_str()));
    return pasta;
}

// Parsing, sending and the usage text all read this one table. A row with an empty `comando` is
// told apart further down by its `nome`, so renaming --instalar-extensao or --version means
// changing that test too. An empty `ajuda` keeps an alias out of the usage.
constexpr std::array opcoes{
    Opcao{"--alternar", "alternar", Argumento::nenhum, "", "switch the cursor highlight on or off"},
    Opcao{"--desenhar", "desenhar", Argumento::nenhum, "",
          "open drawing mode on the screen under the pointer, or close it"},
    Opcao{"--ampliar", "ampliar", Argumento::nenhum, "",
          "zoom into the screen under the pointer, or leave the zoom"},
    Opcao{"--salvar-desenho", "salvar-desenho", Argumento::caminho, "[PATH]",
          "save the screen as drawing mode shows it as a PNG: into PATH, or into Pictures/Tarvelo"},
    Opcao{"--teclas", "teclas", Argumento::nenhum, "", "show the keys you press in a balloon, or stop"},
    Opcao{"--ajustar-teclas", "ajustar-teclas", Argumento::nenhum, "",
          "drag the key balloon where you want it (Escape or Done ends)"},
    Opcao{"--relatar", "relatar", Argumento::nenhum, "", "prepare a mail to report a problem"},
    Opcao{"--procurar-atualizacoes", "procurar-atualizacoes", Argumento::nenhum, "",
          "check now whether a newer version is out"},
    Opcao{"--cronometro", "cronometro", Argumento::opcional, "[MINUTES|progressivo|parar]",
          "the timer: alone as Ctrl+Alt+Super+T; MINUTES (1-1440) counts down, progressivo up, parar stops"},
    Opcao{"--pausa", "pausa", Argumento::nenhum, "",
          "quick pause: hide the highlight and the drawing; again, bring the highlight back"},
    Opcao{"--menu", "menu", Argumento::nenhum, "", "open the status menu at the pointer"},
    Opcao{"--estado", "estado", Argumento::nenhum, "", "print the state and change nothing"},
    Opcao{"--boas-vindas", "boasVindas", Argumento::nenhum, "", "show the welcome window"},
    Opcao{"--idioma", "idioma", Argumento::opcional, "[automatico|portugues|ingles]",
          "choose the interface language (Tarvelo reopens in it); alone, change nothing"},
    Opcao{"--abrir-ao-iniciar", "abrirAoIniciar", Argumento::nenhum, "", "switch opening at login on or off"},
    Opcao{"--instalar-extensao", "", Argumento::nenhum, "",
          "install the GNOME Shell extension for this user (GNOME on Wayland)"},
    Opcao{"--version", "", Argumento::nenhum, "", "print the version and exit"},
    Opcao{"--help", "", Argumento::nenhum, "", "show this help (also -h, --ajuda)"},
    Opcao{"-h", "", Argumento::nenhum, "", ""},
    Opcao{"--ajuda", "", Argumento::nenhum, "", ""},
};

constexpr std::string_view naoEstaEmExecucao = "Tarvelo is not running.";

// The caller picks the stream: the regular output when help was asked for, the error output when
// the command line was wrong.
void imprimirUso(std::ostream& saida) {
    saida << "Usage: tarvelo [OPTION [ARGUMENT]]\n"
             "Without an option, starts Tarvelo. With one, talks to the running instance and\n"
             "prints the state it is left in as one line of JSON, whatever the option did:\n";
    for (const Opcao& o : opcoes) {
        if (o.ajuda.empty()) continue;  // spelled in another option's line
        std::string rotulo(o.nome);
        if (!o.parametro.empty()) rotulo += " " + std::string(o.parametro);
        saida << "  " << rotulo;
        // Help texts start at column 28: two blanks, then the label padded to 26. --menu has 6
        // characters and gets 20 blanks.
        for (auto n = rotulo.size(); n < 26; ++n) saida << ' ';
        // A label of 26 characters or more got no padding, so its help moves to the next line,
        // indented by the same 28. The --cronometro label, 40 characters with its argument, is
        // printed this way.
        if (rotulo.size() >= 26) saida << "\n" << std::string(28, ' ');
        saida << o.ajuda << '\n';
    }
}

}  // namespace

// The command line is checked in full before pedir is called, so a wrong one returns 2 without
// reaching the instance.
std::optional<int> tratarLinhaDeComando(int argc, char** argv, std::ostream& saida, std::ostream& erros) {
    if (argc <= 1) return std::nullopt;
    const std::string_view argumento = argv[1];
    const Opcao* opcao = nullptr;
    for (const Opcao& o : opcoes)
        if (o.nome == argumento) opcao = &o;
    if (opcao == nullptr) {
        erros << "tarvelo: unknown option " << argumento << "\n";
        imprimirUso(erros);
        return 2;
    }
    // argc counts the command and the option too, so 3 leaves room for one argument and 2 for
    // none.
    const int maximo = opcao->argumento != Argumento::nenhum ? 3 : 2;
    if (argc > maximo) {
        // `argc - 2` is the number of arguments given after the option: `--idioma a b` has argc 4
        // and is reported as 2.
        erros << "tarvelo: " << opcao->nome;
        if (opcao->argumento == Argumento::nenhum)
            erros << " takes no argument\n";
        else
            erros << " takes one argument, " << opcao->parametro << ", not " << argc - 2 << "\n";
        imprimirUso(erros);
        return 2;
    }
    if (opcao->argumento == Argumento::obrigatorio && argc < 3) {
        erros << "tarvelo: " << opcao->nome << " needs " << opcao->parametro << "\n";
        imprimirUso(erros);
        return 2;
    }
    // This comes after the count check, so `--version x` is refused with 2 instead of printing the
    // version. The help spellings share the last branch.
    if (opcao->comando.empty()) {
        // The extension's files are inside the application program: it installs them.
        if (opcao->nome == "--instalar-extensao") return std::nullopt;
        if (opcao->nome == "--version")
            saida << "tarvelo " << versao::texto << "\n";
        else
            imprimirUso(saida);
        return 0;
    }

    // None means no argument was typed, which differs from an empty one: `--idioma ""` passes on a
    // string that is present but empty.
    std::optional<std::string> valor;
    if (argc == 3) valor = argv[2];
    // From /home/ana, `a.png` becomes `/home/ana/a.png`. Absolute and empty arguments pass
    // unchanged, and so does a relative one when the current folder cannot be read.
    if (valor && opcao->argumento == Argumento::caminho && !valor->empty() && valor->front() != '/') {
        if (const std::optional<std::string> aqui = pastaAtual()) *valor = *aqui + "/" + *valor;
    }
    const auto resposta = pedir(opcao->comando, valor);
    if (const auto* falha = std::get_if<Falha>(&resposta)) {
        // Each failure to get a reply returns 1; only the message tells an absent instance from
        // one that did not answer.
        if (*falha == Falha::semInstancia)
            erros << naoEstaEmExecucao << "\n";
        else
            erros << "tarvelo: the running instance did not answer.\n";
        return 1;
    }
    // The failure case has returned by now, so the reply holds a document. The reference points
    // into `resposta`, which lives until the function ends.
    const DocumentoJson& documento = std::get<DocumentoJson>(resposta);
    // The presence of `erro` marks a refusal, whatever its type, and then nothing goes to the
    // regular output, so a script reading it gets no state.
    if (const auto erro = documento.objeto.find("erro"); erro != documento.objeto.end()) {
        const std::string* texto = erro->second.texto();
        erros << "tarvelo: " << (texto != nullptr ? *texto : std::string()) << "\n";
        const auto uso = documento.objeto.find("uso");
        // 2 tells the caller that the instance blames the argument. When `uso` is missing or not
        // true the refusal counts as 1.
        return uso != documento.objeto.end() && uso->second.verdadeiro() ? 2 : 1;
    }
    saida << documento.compacto << "\n";
    return 0;
}

}  // namespace tarvelo::cliente
