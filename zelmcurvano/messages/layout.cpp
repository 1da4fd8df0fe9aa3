/*
 * Fits a form and its controls to the screen (mode 0) or to a new window size (mode 1). The engine
 * works on the LayoutWindow interface, and FormLayout maps that to a real form's named properties.
 * layoutform() first settles the window size and the two factors, then scales the controls,
 * records where the frames ended up, and finally widens frames or the window where a control
 * sticks out. The passes depend on that order, since each reads geometry the previous one wrote.
 * Reference sizes and saved design geometry live in the shared messages state and carry over
 * between calls.
 */
#include "zelmcurvano/messages/layout.h"

#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/formsizes.h"
#include "zelmcurvano/messages/state.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <functional>
#include <vector>

namespace messages {

namespace {

// A step of the engine that fails (a missing property, a value out of the
// 16-bit range) is skipped; the value concerned keeps its former value.
struct Skip {};

// Turns a failed read into Skip, so the enclosing step is abandoned before it stores anything
// based on the missing value.
float need(const LayoutWindow& w, int i, Geo g) {
    float v = 0;
    if (!w.get(i, g, v)) throw Skip{};
    return v;
}

// Edges are kept as 16-bit numbers. A value such as 40000 does not fit and ends the current step
// instead of wrapping to a negative edge.
int16_t round16(double v) {
    try {
        return rt::CInt(v);
    } catch (const rt::Error&) { throw Skip{}; }
}

// Runs one step and swallows its failure. Assignments made before the failing call remain, so
// steps that must be all or nothing build a local value and store it last.
void step(const std::function<void()>& f) {
    try {
        f();
    } catch (const Skip&) {
    } catch (const rt::Error&) {}
}

// Gives 3 for "frame3" and 2 for "frame12". The result 0 means either no final digit or a final 0,
// so callers that care must check for the digit themselves.
int lastdigit(const QString& tag) {
    if (tag.isEmpty() || !tag.back().isDigit()) return 0;
    return tag.back().digitValue();
}

// Edges of a frame or of the window in twips. The index of -2 marks a slot that no frame has
// claimed, and the fit pass tests for a negative index before reading the control.
struct Entry {
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    int index = -2; // the frame control, -1 for the window, -2 none
};

// Multiplies one property by f, with the product in double before it is narrowed. Returns false
// without writing if the property cannot be read, which lets callers chain the calls with &&.
bool scale(LayoutWindow& w, int i, Geo g, float f) {
    float v = 0;
    if (!w.get(i, g, v)) return false;
    return w.set(i, g, rt::CSng(static_cast<double>(v) * f));
}

// Form adapter: controls in the form's order, properties by name.
class FormLayout : public LayoutWindow {
  public:
    // Keeps only a reference, so the form must outlive the adapter.
    explicit FormLayout(forms::Form& f) : f_(f) {}
    QString name() const override { return f_.name(); }
    int count() const override { return f_.controls().size(); }
    CtlKind kind(int i) const override {
        QObject* c = f_.controls().at(i);
        if (qobject_cast<QMenu*>(c) || qobject_cast<QMenuBar*>(c) || qobject_cast<QAction*>(c))
            return CtlKind::Menu;
        if (qobject_cast<QFileDialog*>(c) || qobject_cast<QColorDialog*>(c) || qobject_cast<QFontDialog*>(c))
            return CtlKind::CommonDialog;
        if (qobject_cast<QGroupBox*>(c)) return CtlKind::Frame;
        // Image lists have no widget class to test for; a dynamic property on the object marks
        // them.
        if (c->property("imagelist").toBool()) return CtlKind::ImageList;
        return CtlKind::Other;
    }
    QString tag(int i) const override { return forms::tag(f_.controls().at(i)); }
    // Leaves v untouched when the control lacks the property.
    bool get(int i, Geo g, float& v) const override {
        forms::PropValue p = forms::readProperty(f_.controls().at(i), prop(g));
        if (!p.ok()) return false;
        v = p.value.toFloat();
        return true;
    }
    bool set(int i, Geo g, float v) override {
        return forms::writeProperty(f_.controls().at(i), prop(g), static_cast<double>(v)) ==
               forms::PropStatus::Ok;
    }
    // An empty control name addresses the form itself.
    float geo(Geo g) const override { return f_.prop(QString(), prop(g)).value.toFloat(); }
    void setgeo(Geo g, float v) override { f_.setProp(QString(), prop(g), static_cast<double>(v)); }
    float clientwidth() const override {
        return f_.prop(QString(), QStringLiteral("ScaleWidth")).value.toFloat();
    }
    float clientheight() const override {
        return f_.prop(QString(), QStringLiteral("ScaleHeight")).value.toFloat();
    }
    bool minimised() const override { return f_.isMinimized(); }
    float screenwidth() const override { return forms::pixelsToTwipsX(screen().width()); }
    float screenheight() const override { return forms::pixelsToTwipsY(screen().height()); }

  private:
    static QString prop(Geo g) {
        switch (g) {
        case Geo::Left: return QStringLiteral("Left");
        case Geo::Top: return QStringLiteral("Top");
        case Geo::Width: return QStringLiteral("Width");
        default: return QStringLiteral("Height");
        }
    }
    static QSize screen() {
        if (auto* s = QGuiApplication::primaryScreen()) return s->size();
        return QSize(1024, 768);
    }
    forms::Form& f_;
};

} // namespace

std::unique_ptr<LayoutWindow> formlayout(forms::Form& form) {
    return std::make_unique<FormLayout>(form);
}

// Reads a window number of one or two digits from the end of a name: "feuille13" gives 13 and
// "feuille5" gives 5. The digit before the last counts only from 1 to 9, so a name ending in 05
// gives 5. Without a final digit the result is 0.
int16_t tagnum(const QString& name) {
    if (name.isEmpty() || !name.back().isDigit()) return 0;
    if (name.size() >= 2) {
        const QChar before = name.at(name.size() - 2);
        if (before >= QLatin1Char('1') && before <= QLatin1Char('9'))
            return static_cast<int16_t>(name.right(2).toInt());
    }
    return static_cast<int16_t>(name.back().digitValue());
}

void formtag(forms::Form& form, int16_t n) {
    form.setTag(QStringLiteral("feuille") + QString::number(n));
}

bool isocxctl(CtlKind kind) {
    return kind == CtlKind::CommonDialog;
}

bool resizewidth(LayoutWindow& w, int i, float f) {
    return scale(w, i, Geo::Width, f);
}
bool resizeheight(LayoutWindow& w, int i, float f) {
    return scale(w, i, Geo::Height, f);
}
bool movetop(LayoutWindow& w, int i, float f) {
    return scale(w, i, Geo::Top, f);
}
bool moveleft(LayoutWindow& w, int i, float f) {
    return scale(w, i, Geo::Left, f);
}

// Unlike step(), this reports whether the step succeeded, and designgeom() stops at the first
// false.
bool geomstep(const std::function<void()>& f) {
    return core::runsteps(core::ErrForm::Unexpected, {f});
}

// Brings the window and its controls back to their design geometry before mode 0 scales them. The
// first complete run saves what the controls hold; later runs write those values back. Without
// this a second mode 0 layout would multiply sizes that are already scaled.
void designgeom(LayoutWindow& w, int16_t n) {
    if (n < 0 || n > 13) return;
    State& s = state();
    if (!geomstep([&] { w.setgeo(Geo::Width, s.formwidths[0][n]); })) return;
    if (!geomstep([&] { w.setgeo(Geo::Height, s.formheights[0][n]); })) return;
    // Each window owns 201 consecutive rows of savedgeom, so control 5 of window 2 is row 407. The
    // cap keeps a form with more controls from running into the next window's rows.
    const int count = std::min(w.count(), 201);
    // The position in this list is also the column in savedgeom, so saving and restoring must
    // share the same order.
    static constexpr Geo order[] = {Geo::Width, Geo::Height, Geo::Left, Geo::Top};
    if (s.geomsaved[n] == 1) {
        for (int i = 0; i < count; ++i)
            for (int k = 0; k < 4; ++k)
                if (!geomstep([&] { w.set(i, order[k], s.savedgeom[n * 201 + i][k]); })) return;
        return;
    }
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < 4; ++k)
            if (!geomstep([&] {
                    float v = 0;
                    if (w.get(i, order[k], v)) s.savedgeom[n * 201 + i][k] = v;
                }))
                return;
    // Set only after every control has been saved, so an interrupted pass is not taken for a
    // complete one.
    s.geomsaved[n] = 1;
}

// Lays out the window: mode 0 for the first fit to the screen, another mode for following a
// resize. It does nothing while dialogbusy is "o". In mode 1 relayoutflag is 1 during the work and
// 2 once it is finished.
void layoutform(LayoutWindow& w, int16_t mode) {
    State& s = state();
    const core::State& c = core::state();
    if (c.dialogbusy == QLatin1String("o")) return;
    if (mode == 1) s.relayoutflag = 1;
    const int16_t n = tagnum(w.name());
    if (mode == 0 && n >= 0 && n <= 13 && s.inunload[n] != 1) designgeom(w, n);

    float fx = 0, fy = 0;
    if (mode == 0) {
        // Small screens get a fifth more than strict proportion. At 640 by 480 a window 9600 wide
        // becomes about 7200 instead of 6000.
        const float r = (c.scrwidth < 800 || c.scrheight < 600) ? 1.2f : 1.0f;
        step([&] { w.setgeo(Geo::Width, rt::CSng(w.geo(Geo::Width) * c.scrwidth * r / 1024.0)); });
        step([&] { w.setgeo(Geo::Height, rt::CSng(w.geo(Geo::Height) * c.scrheight * r / 768.0)); });
        // Centring reads back the width just written, so the size steps must come first.
        step([&] { w.setgeo(Geo::Left, rt::CLng((w.screenwidth() - w.geo(Geo::Width)) / 2.0)); });
        step([&] { w.setgeo(Geo::Top, rt::CLng((w.screenheight() - w.geo(Geo::Height)) / 2.0)); });
        formsize(n, w.geo(Geo::Width), w.geo(Geo::Height));
        fx = rt::CSng(r * c.scrwidth / 1024.0);
        fy = rt::CSng(r * c.scrheight / 768.0);
    } else {
        // A minimised window, or one whose reference size is still 0, leaves both factors at 0,
        // and the scale pass then leaves the controls alone.
        if (!w.minimised() && n >= 0 && n <= 13) {
            const float refw = s.formwidths[1][n], refh = s.formheights[1][n];
            if (refw != 0 && refh != 0) {
                const float rx = w.geo(Geo::Width) / refw, ry = w.geo(Geo::Height) / refh;
                // The factor is damped towards no change: a window grown from 10000 to 12000 gives
                // 1.188 instead of 1.2, and one shrunk to 8000 gives 0.808 instead of 0.8.
                fx = rx > 1 ? rx * 0.99f : rx < 1 ? rx * 1.01f : rx;
                fy = ry > 1 ? ry * 0.975f : ry < 1 ? ry * 1.025f : ry;
            }
        }
        // The size just reached becomes the reference for the next resize. This must follow the
        // ratios above, which would otherwise come out as 1.
        formsize(n, w.geo(Geo::Width), w.geo(Geo::Height));
    }

    // Frame table: entry 1 the window in screen coordinates.
    std::vector<Entry> frames(2);
    int16_t capH = 0;
    step([&] {
        Entry e;
        e.left = round16(w.geo(Geo::Left));
        e.top = round16(w.geo(Geo::Top));
        e.right = round16(w.geo(Geo::Left) + w.clientwidth());
        e.bottom = round16(w.geo(Geo::Top) + w.clientheight());
        e.index = -1;
        frames[1] = e;
    });
    // Outer height less client height: the title bar and borders, needed later to turn a control's
    // top into a screen position.
    step([&] { capH = round16(w.geo(Geo::Height) - w.clientheight()); });
    int nframes = 0;
    for (int i = 0; i < w.count(); ++i)
        if (w.kind(i) == CtlKind::Frame) ++nframes;
    // F is the highest slot in use. With two frames it is 3: slot 0 stays unused, slot 1 is the
    // window, and slots 2 and 3 are the frames.
    const int F = 1 + nframes;
    frames.resize(F + 1);

    // Scale pass.
    for (int i = 0; i < w.count(); ++i) {
        const CtlKind k = w.kind(i);
        if (k == CtlKind::Menu || k == CtlKind::ImageList) continue;
        // The && chains stop at the first property that cannot be read or written, so the
        // remaining ones of that control keep their values. In the other mode a factor of 0 skips
        // its axis.
        if (mode == 0) {
            (void)(resizewidth(w, i, fx) && resizeheight(w, i, fy) && movetop(w, i, fy) &&
                   moveleft(w, i, fx));
        } else {
            if (fx > 0 && !(resizewidth(w, i, fx) && moveleft(w, i, fx))) continue;
            if (fy > 0) (void)(resizeheight(w, i, fy) && movetop(w, i, fy));
        }
    }

    // Frame pass.
    for (int i = 0; i < w.count(); ++i) {
        if (w.kind(i) != CtlKind::Frame) continue;
        const QString t = w.tag(i);
        if (t.isEmpty()) {
            core::showmsg(1, QStringLiteral("Un cadre n'a pas de tag"), 16,
                          QStringLiteral("Avertissement de deboggage"));
            continue;
        }
        // A frame tagged "frame1" goes to slot 2. Only the last digit counts, so of two frames
        // ending in the same digit the later one holds the slot.
        const int k = 1 + lastdigit(t);
        // Entry 1 is the window itself: a frame never replaces it.
        if (k < 2 || k > F) continue;
        // The entry is stored only once all four edges are known; a frame that fails here keeps
        // index -2. The values are those left by the scale pass.
        step([&] {
            const float l = need(w, i, Geo::Left), tp = need(w, i, Geo::Top);
            const float wd = need(w, i, Geo::Width), ht = need(w, i, Geo::Height);
            Entry e;
            e.left = round16(l);
            e.top = round16(tp);
            e.right = round16(l + wd);
            e.bottom = round16(tp + ht);
            e.index = i;
            frames[k] = e;
        });
    }

    // Fit pass.
    for (int i = 0; i < w.count(); ++i) {
        const CtlKind kind = w.kind(i);
        if (kind == CtlKind::Menu || kind == CtlKind::ImageList || isocxctl(kind)) continue;
        const QString t = w.tag(i);
        try {
            int16_t offtop = 0, offleft = 0;
            if (kind != CtlKind::Frame) {
                // A control carrying the same tag as a frame has its position measured from that
                // frame, so the frame's origin is added to get window coordinates. If the frame's
                // slot is unclaimed, both offsets stay 0.
                for (int j = 1; j <= F - 1; ++j) {
                    if (t != QStringLiteral("frame") + QString::number(j % 10)) continue;
                    const int fi = frames[j + 1].index;
                    step([&] {
                        if (fi < 0) throw Skip{};
                        offtop = round16(need(w, fi, Geo::Top));
                        offleft = round16(need(w, fi, Geo::Left));
                    });
                    break;
                }
            }
            const float ct = need(w, i, Geo::Top), cl = need(w, i, Geo::Left);
            const float cw = need(w, i, Geo::Width), ch = need(w, i, Geo::Height);
            const int16_t top = round16(ct + offtop);
            const int16_t bottom = round16(top + ch);
            const int16_t left = round16(cl + offleft);
            const int16_t right = round16(left + cw);
            // Reset for each frame, so after the loop it describes the last one examined. It stays
            // empty on a form without frames, and the window is then not enlarged below.
            QString mark;
            for (int k = 2; k <= F; ++k) {
                mark.clear();
                Entry& e = frames[k];
                // The control's top left corner must lie strictly inside the frame. Equality is
                // excluded, so a frame never counts as lying within its own rectangle.
                if (left > e.left && left < e.right && top > e.top && top < e.bottom) {
                    mark = QString::number(k);
                    if (t.isEmpty()) break;
                    // The corner may also fall in a frame the control does not belong to; only the
                    // frame whose digit matches the tag may be enlarged for it.
                    if (lastdigit(t) != k - 1 || !t.back().isDigit()) continue;
                    const int fi = e.index;
                    for (int a = 0; a < 3 && right > e.right; ++a)
                        step([&] {
                            // The new width reaches the control's right edge plus a tenth of that
                            // distance. With the frame at 1000 and the control ending at 3200, it
                            // is 2420, which puts the frame's edge at 3420. The limit of three
                            // tries ends the loop when the write keeps failing.
                            const float width = round16(right + 0.1 * (right - e.left) - e.left);
                            if (!w.set(fi, Geo::Width, width)) throw Skip{};
                            // The table follows the enlargement, so later controls are compared
                            // with the wider frame.
                            e.right = round16(e.left + width);
                        });
                    for (int a = 0; a < 3 && bottom > e.bottom; ++a)
                        step([&] {
                            // Same rule for the height, with a margin of a twentieth.
                            const float height = round16(bottom + 0.05 * (bottom - e.top) - e.top);
                            if (!w.set(fi, Geo::Height, height)) throw Skip{};
                            e.bottom = round16(e.top + height);
                        });
                    break;
                }
                mark = QStringLiteral("n/a");
            }
            // Only the first layout may enlarge the window; when following a resize it keeps the
            // size it was given.
            if (mark != QLatin1String("n/a") || mode != 0) continue;
            int16_t wtop = 0, wbottom = 0, wleft = 0, wright = 0;
            step([&] {
                // The control's top counts from the client area and the window's Top from its
                // outer edge, so the caption height lies between them.
                wtop = round16(ct + w.geo(Geo::Top) + capH);
                wbottom = round16(wtop + ch);
                wleft = round16(cl + w.geo(Geo::Left));
                wright = round16(wleft + cw);
            });
            Entry& e1 = frames[1];
            for (int a = 0; a < 3 && wright > e1.right; ++a)
                step([&] {
                    const float wl = w.geo(Geo::Left);
                    // With the window at 1000 and the control ending at 9000, the new width is
                    // 8800. Centring then moves the left edge, so the right edge is computed again
                    // and may need another try.
                    w.setgeo(Geo::Width, round16((wright - wl) * 0.1 + wright - wl));
                    w.setgeo(Geo::Left, round16((w.screenwidth() - w.geo(Geo::Width)) / 2.0));
                    e1.right = round16(w.geo(Geo::Left) + w.clientwidth());
                });
            for (int a = 0; a < 3 && wbottom > e1.bottom; ++a)
                step([&] {
                    const float wt = w.geo(Geo::Top);
                    w.setgeo(Geo::Height, round16((wbottom - wt) * 0.05 + wbottom - wt));
                    w.setgeo(Geo::Top, round16((w.screenheight() - w.geo(Geo::Height)) / 2.0));
                    e1.bottom = round16(w.geo(Geo::Top) + w.clientheight());
                });
        } catch (const Skip&) {
        } catch (const rt::Error&) {}
    }

    if (mode == 1) s.relayoutflag = 2;
}

// The adapter lives only for this call; what must last between layouts is in the shared state.
void layoutform(forms::Form& form, int16_t mode) {
    auto w = formlayout(form);
    layoutform(*w, mode);
}

} // namespace messages
