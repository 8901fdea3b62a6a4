// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <utility>

namespace tarvelo {

// Whether a compositing manager runs: without one, translucent windows show as opaque black.
class Compositor {
public:
    // A watch of the compositor; it ends when this goes, whatever order the watchers go in.
    class Observacao {
    public:
        Observacao() = default;
        Observacao(Compositor& compositor, int id) : compositor_(&compositor), id_(id) {}
        Observacao(Observacao&& outra) noexcept : compositor_(std::exchange(outra.compositor_, nullptr)), id_(outra.id_) {}
        Observacao& operator=(Observacao&& outra) noexcept {
            if (this != &outra) {
                terminar();
                compositor_ = std::exchange(outra.compositor_, nullptr);
                id_ = outra.id_;
            }
            return *this;
        }
        ~Observacao() { terminar(); }

    private:
        void terminar() {
            if (compositor_ != nullptr) compositor_->observadores_.erase(id_);
            compositor_ = nullptr;
        }
        Compositor* compositor_ = nullptr;
        int id_ = 0;
    };

    virtual ~Compositor() = default;
    virtual bool ativo() const = 0;

    // `aoMudar` is called on the main thread when a compositor starts or stops, for as long
    // as the returned watch lives. The compositor must outlive it.
    [[nodiscard]] Observacao observar(std::function<void(bool)> aoMudar) {
        observadores_.emplace(++ultimo_, std::move(aoMudar));
        return Observacao(*this, ultimo_);
    }

protected:
    void mudou(bool ativo) {
        // A watcher may end watches while it is told: tell from a copy.
        const auto observadores = observadores_;
        for (const auto& [id, aoMudar] : observadores) {
            if (observadores_.contains(id)) aoMudar(ativo);
        }
    }

private:
    std::map<int, std::function<void(bool)>> observadores_;
    int ultimo_ = 0;
};

}  // namespace tarvelo
