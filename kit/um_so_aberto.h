// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <utility>
#include <vector>

namespace tarvelo {

// One running copy per user session, the newest: at launch the older copies are asked to
// quit (SIGTERM), given up to 3 seconds while this copy's events keep flowing, then ended
// (SIGKILL). A copy is a process of the same real user, in the same session (the same
// XDG_RUNTIME_DIR, where the remote control lives), that either serves that remote control
// (whatever its file is called: the caller finds it and names it) or runs an executable of
// this one's name and started before this one. A copy of another user is never touched.
namespace UmSoAberto {

// Every entry of `abertos` other than `eu`, in order, duplicates kept.
std::vector<int> paraFechar(int eu, const std::vector<int>& abertos);

// Names of environment variables that mark an automated test run: any containing
// "AUTOTESTE" or "PROVA" (SORV_PROVA among them). Such a run closes nothing.
bool ehExecucaoDeTeste(const QStringList& nomes);
// The names of this process's environment.
QStringList nomesDoAmbiente();

inline constexpr double prazoSegundos = 3.0;
inline constexpr double fatiaSegundos = 0.1;

// What closing needs from the system: the system's own below, a fake in tests.
class Copias {
public:
    virtual ~Copias() = default;
    // The running copies older than this process, in the order the system lists them.
    virtual std::vector<int> abertas() const = 0;
    virtual void terminar(int pid) = 0;
    virtual void forcar(int pid) = 0;
    virtual bool terminou(int pid) const = 0;
    // Seconds on a monotonic clock.
    virtual double agora() const = 0;
    // Lets this process's events run for that long.
    virtual void rodarEventos(double segundos) = 0;
};

// /proc, signals, the monotonic clock and the Qt event loop.
class CopiasDoSistema final : public Copias {
public:
    // `conhecidas`: copies found by other means (the one serving the remote control), kept
    // when they are live processes of this user; `peloNome`: also look for the older ones
    // whose executable bears this one's name.
    explicit CopiasDoSistema(std::vector<int> conhecidas = {}, bool peloNome = true)
        : conhecidas_(std::move(conhecidas)), peloNome_(peloNome) {}
    std::vector<int> abertas() const override;
    void terminar(int pid) override;
    void forcar(int pid) override;
    bool terminou(int pid) const override;
    double agora() const override;
    void rodarEventos(double segundos) override;

private:
    std::vector<int> conhecidas_;
    bool peloNome_;
};

// Closes the older copies; returns those that had to be forced.
std::vector<int> fecharCopiasAntigas(Copias& copias, int eu);
// The launch step: nothing in a test run, else the system's copies, `conhecidas` among them.
void fecharCopiasAntigas(const std::vector<int>& conhecidas = {});
// Closes the one copy `pid` (a relaunch's predecessor, which asked for it), test run or
// not, when it is a live process of this user; returns whether it was one.
bool substituir(int pid);

// Whether process `pid` runs this very executable file (the same file, not merely the same
// path: a rebuilt or moved binary is another executable). False when it cannot be told.
bool mesmoExecutavel(int pid);

}  // namespace UmSoAberto

}  // namespace tarvelo
