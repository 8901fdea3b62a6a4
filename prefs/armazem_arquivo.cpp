// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "armazem_arquivo.h"

#include "core/iso8601.h"
#include "diario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

namespace tarvelo {

namespace {

// Far beyond any preferences file; anything larger is not ours and is not read into memory.
constexpr qint64 tamanhoMaximo = 4 * 1024 * 1024;

QString chaveJson(std::string_view chave) {
    // A string_view need not end in NUL, so the length is passed along.
    return QString::fromUtf8(chave.data(), static_cast<qsizetype>(chave.size()));
}

std::string texto(const QString& s) { return s.toStdString(); }

Valor numero(const QJsonValue& v) {
    // Qt keeps a JSON integer as a 64-bit value. Taking it directly keeps numbers above 2^53
    // exact: 9007199254740993 would become 9007199254740992 on its way through a double.
    if (v.toVariant().typeId() == QMetaType::LongLong) return Valor{std::int64_t{v.toInteger()}};
    const double d = v.toDouble();
    constexpr double limite = 9223372036854775808.0;  // 2^63
    // The upper bound is exclusive because 2^63 is itself a double but does not fit, while -2^63
    // does. So 3.0 reads as the integer 3, and 2.5 and 1e19 stay doubles. Casting a value out of
    // range would be undefined.
    if (std::isfinite(d) && d == std::trunc(d) && d >= -limite && d < limite) {
        return Valor{static_cast<std::int64_t>(d)};
    }
    return Valor{d};
}

// The first item decides the kind, and a single item of another kind rejects the whole list: [1,
// "a"] gives none. Whole numbers in a list stay doubles, unlike single ones.
std::optional<Valor> lerLista(const QJsonArray& lista) {
    if (lista.isEmpty()) return Valor{std::vector<std::string>{}};
    if (lista.first().isString()) {
        std::vector<std::string> textos;
        for (const auto& item : lista) {
            if (!item.isString()) return std::nullopt;
            textos.push_back(texto(item.toString()));
        }
        return Valor{std::move(textos)};
    }
    if (lista.first().isDouble()) {
        std::vector<double> numeros;
        for (const auto& item : lista) {
            if (!item.isDouble()) return std::nullopt;
            numeros.push_back(item.toDouble());
        }
        return Valor{std::move(numeros)};
    }
    return std::nullopt;
}

std::optional<Valor> deJson(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::String: return Valor{texto(v.toString())};
    case QJsonValue::Bool: return Valor{v.toBool()};
    case QJsonValue::Double: return numero(v);
    case QJsonValue::Array: return lerLista(v.toArray());
    default: return std::nullopt;
    }
}

// JSON has no form for infinities or not-a-number.
QJsonValue real(double d) { return std::isfinite(d) ? QJsonValue(d) : QJsonValue(QJsonValue::Null); }

// Joins the lambdas into one object with all their call operators, so std::visit picks one by the
// type held. A new alternative in Valor needs its own lambda in paraJson.
template <typename... F>
struct Visitante : F... {
    using F::operator()...;
};

QJsonValue paraJson(const Valor& valor) {
    return std::visit(Visitante{
                          [](const std::string& s) { return QJsonValue(QString::fromStdString(s)); },
                          [](bool b) { return QJsonValue(b); },
                          [](std::int64_t i) { return QJsonValue(qint64{i}); },
                          [](double d) { return real(d); },
                          [](const std::vector<std::string>& textos) {
                              QJsonArray lista;
                              for (const auto& s : textos) lista.append(QString::fromStdString(s));
                              return QJsonValue(lista);
                          },
                          [](const std::vector<double>& numeros) {
                              QJsonArray lista;
                              // A non-finite item becomes null and makes the list mixed. At the
                              // next start lerLista rejects it, so the whole list reads as
                              // missing.
                              for (const double d : numeros) lista.append(real(d));
                              return QJsonValue(lista);
                          },
                          [](const Data& d) { return QJsonValue(QString::fromStdString(paraIso8601(d.instante))); },
                      },
                      valor);
}

// Missing folders are made owner-only, as the XDG base directory rules ask.
bool criarPasta(const QString& pasta) {
    // Recurses upwards to the first folder that exists, then creates the missing ones on the way
    // back down. Folders already there keep their mode.
    const QFileInfo info(pasta);
    if (info.isDir()) return true;
    const QString pai = info.dir().absolutePath();
    // The root is its own parent, so this comparison ends the recursion when nothing on the path
    // exists.
    if (pai == info.absoluteFilePath() || !criarPasta(pai)) return false;
    // When mkdir fails, a folder that another process has just created still counts as success.
    return QDir().mkdir(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner) ||
           QFileInfo(pasta).isDir();
}

}  // namespace

QString ArmazemArquivo::caminhoPadrao() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(base + QStringLiteral("/tarvelo/preferencias.json"));
}

ArmazemArquivo::ArmazemArquivo(QString caminho, QDateTime agora) : caminho_(std::move(caminho)) {
    carregar(agora);
}

std::optional<Valor> ArmazemArquivo::valor(std::string_view chave) const { return valores_.valor(chave); }

void ArmazemArquivo::definir(std::string_view chave, Valor valor) {
    const QString chaveArquivo = chaveJson(chave);
    // Saving the preferences writes every key; only real changes cost a write.
    if (valores_.valor(chave) == valor && !intocados_.contains(chaveArquivo)) return;
    // A key lives in at most one of intocados_ and valores_, so setting it here ends its time as
    // an untouched entry.
    intocados_.remove(chaveArquivo);
    valores_.definir(chave, std::move(valor));
    gravar();
}

void ArmazemArquivo::remover(std::string_view chave) {
    const QString chaveArquivo = chaveJson(chave);
    // Both places are checked because an entry that reads as missing can still be in the file.
    if (!valores_.object(chave) && !intocados_.contains(chaveArquivo)) return;
    // Without this, gravar would write the removed entry back.
    intocados_.remove(chaveArquivo);
    valores_.remover(chave);
    gravar();
}

// A missing or empty file simply means defaults, and the store stays writable. Whatever else
// cannot be used goes through porAParte, so that the next write does not destroy it.
void ArmazemArquivo::carregar(const QDateTime& agora) {
    const QFileInfo info(caminho_);
    if (!info.exists()) return;
    if (!info.isFile()) return porAParte(QStringLiteral("não é um arquivo"), agora);
    if (info.size() > tamanhoMaximo) return porAParte(QStringLiteral("grande demais"), agora);

    QFile arquivo(caminho_);
    if (!arquivo.open(QIODevice::ReadOnly)) return porAParte(arquivo.errorString(), agora);
    // One byte more than the limit is requested, so a file that grew after the size check shows up
    // as too large and is not taken as cut JSON.
    const QByteArray bytes = arquivo.read(tamanhoMaximo + 1);
    arquivo.close();
    if (bytes.size() > tamanhoMaximo) return porAParte(QStringLiteral("grande demais"), agora);
    // An empty file holds nothing to keep.
    if (bytes.isEmpty()) return;

    QJsonParseError erro{};
    const QJsonDocument documento = QJsonDocument::fromJson(bytes, &erro);
    if (erro.error != QJsonParseError::NoError) return porAParte(erro.errorString(), agora);
    if (!documento.isObject()) return porAParte(QStringLiteral("não é um objeto"), agora);

    const QJsonObject objeto = documento.object();
    for (auto it = objeto.begin(); it != objeto.end(); ++it) {
        if (auto v = deJson(it.value())) {
            valores_.definir(texto(it.key()), std::move(*v));
        } else {
            // null is how a number without a JSON form was written: simply absent.
            if (!it.value().isNull()) {
                qCWarning(diario, "preferência de tipo ilegível ignorada: %s", qUtf8Printable(it.key()));
            }
            // Kept with its original JSON value, which gravar puts back. Null entries come here
            // too, without a warning.
            intocados_.insert(it.key(), it.value());
        }
    }
}

// Tries the dated name first, then the same name with -2, -3 and so on up to -100, until a rename
// works.
void ArmazemArquivo::porAParte(const QString& motivo, const QDateTime& agora) {
    const QString base = caminho_ + QStringLiteral(".ilegivel-") + agora.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // rename never replaces an existing file, so an earlier copy set aside survives.
    for (int n = 1; n <= 100; ++n) {
        const QString destino = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
        if (QFile::rename(caminho_, destino)) {
            qCWarning(diario, "preferências ilegíveis (%s) guardadas em %s; valem os padrões",
                      qUtf8Printable(motivo), qUtf8Printable(destino));
            postoDeLado_ = destino;
            apagarCopiasAntigas();
            return;
        }
        // The rename failed although the name is free, so the cause is not a clash and other
        // numbers would not help.
        if (!QFile::exists(destino)) break;
    }
    // Nothing sets this back to true, so the store stays in memory only for the rest of its life.
    gravavel_ = false;
    qCWarning(diario, "preferências ilegíveis (%s) não puderam ser postas de lado; valem os padrões e nada será gravado",
              qUtf8Printable(motivo));
}

void ArmazemArquivo::apagarCopiasAntigas() const {
    const QFileInfo info(caminho_);
    const QString prefixo = info.fileName() + QStringLiteral(".ilegivel-");
    struct Copia {
        QString caminho;
        QString data;  // yyyyMMdd-HHmmss: in text order is in time order
        int n;         // the tie-breaker of one second
    };
    std::vector<Copia> copias;
    // The wildcard only narrows the listing; the loop checks the rest of the name before a file
    // may be deleted.
    const QFileInfoList itens = info.dir().entryInfoList({prefixo + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& item : itens) {
        // Ours only: a link someone put there is not a copy we set aside.
        if (item.isSymLink()) continue;
        const QString resto = item.fileName().mid(prefixo.size());
        const QString data = resto.left(15);
        bool certo = data.size() == 15 && data[8] == u'-';
        int n = 1;
        // For a suffix yyyyMMdd-HHmmss-2, the text after the first 15 characters is "-2" and n is
        // 2; a bare date keeps n at 1. Other endings, such as "~" or "-x", give zero or a failed
        // conversion, and the file is left alone.
        if (resto.size() > 15) n = resto.mid(15).startsWith(u'-') ? resto.mid(16).toInt(&certo) : 0;
        if (!certo || n < 1) continue;
        copias.push_back({item.absoluteFilePath(), data, n});
    }
    // The arguments are swapped to sort newest first. Numbers compare as integers, so within one
    // second copy 10 counts as newer than copy 2.
    std::sort(copias.begin(), copias.end(),
              [](const Copia& a, const Copia& b) { return std::tie(b.data, b.n) < std::tie(a.data, a.n); });
    // With five copies and copiasGuardadas at 3, those at positions 3 and 4 go, the two oldest.
    // The file just set aside is already in the listing and counts towards the three.
    for (std::size_t i = copiasGuardadas; i < copias.size(); ++i) {
        if (QFile::remove(copias[i].caminho)) {
            qCInfo(diario, "cópia antiga das preferências apagada: %s", qUtf8Printable(copias[i].caminho));
        }
    }
}

void ArmazemArquivo::gravar() const {
    if (!gravavel_) return;
    // Starting from the untouched entries carries what this store could not interpret over into
    // the new file.
    QJsonObject objeto = intocados_;
    for (const auto& [chave, valor] : valores_.conteudo()) objeto.insert(chaveJson(chave), paraJson(valor));

    const QString pasta = QFileInfo(caminho_).absolutePath();
    if (!criarPasta(pasta)) {
        qCWarning(diario, "não foi possível criar a pasta das preferências: %s", qUtf8Printable(pasta));
        return;
    }
    QSaveFile arquivo(caminho_);
    // Each step runs only if the ones before it succeeded. QSaveFile writes to a temporary file
    // and replaces the real one in commit, so a failure on the way leaves the old preferences
    // whole.
    bool certo = arquivo.open(QIODevice::WriteOnly);
    // Owner-only whatever the umask or an older file's mode.
    certo = certo && ::fchmod(arquivo.handle(), S_IRUSR | S_IWUSR) == 0;
    certo = certo && arquivo.write(QJsonDocument(objeto).toJson(QJsonDocument::Indented)) >= 0;
    certo = certo && arquivo.commit();
    if (!certo) {
        qCWarning(diario, "não foi possível gravar as preferências em %s: %s", qUtf8Printable(caminho_),
                  qUtf8Printable(arquivo.errorString()));
    }
}

}  // namespace tarvelo
