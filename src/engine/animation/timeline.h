#pragma once

#include "engine/objects/property.h"

#include <vector>

namespace Crovask::Engine
{
class Director;
class Timeline;

/// Something on a timeline. Derive from this, or from `Clip`, for a new kind of track.
class TimelineElement : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    using QObject::QObject;

    /// Throws when the element cannot be played. Called when its timeline's director is created, and before each play.
    virtual void Validate(const Timeline&) const {}

    /// The timeline starts to play.
    virtual void Begin(Director&) {}

    /// Shows the element as it is at `time`, which may have jumped either way.
    virtual void Evaluate(Director&, double /*time*/) {}

    /// The timeline has ended, was stopped or was replaced.
    virtual void Finish(Director&) {}
};

/// A named moment. It fires once each time playback passes it, however long the frame; scrubbing does not fire it.
class Cue : public TimelineElement
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(QString, name)
    /// In seconds. Left out, it is the end of the timeline.
    CROVASK_PROPERTY(double, at, -1)

public:
    using TimelineElement::TimelineElement;

    double TimeIn(const Timeline& timeline) const;
    void Validate(const Timeline& timeline) const override;

    Q_SIGNAL void reached();
};

/// A stretch of a timeline with behaviour of its own. A frame that leaps over a clip still processes it once.
class Clip : public TimelineElement
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(double, start)
    CROVASK_REQUIRED(double, duration)

public:
    using TimelineElement::TimelineElement;

    double End() const { return start() + duration(); }

    void Begin(Director& director) override;
    void Evaluate(Director& director, double time) override;
    void Finish(Director& director) override;

    Q_SIGNAL void entered();
    Q_SIGNAL void exited();

protected:
    virtual void OnEnter(Director&) {}

    /// Called for each frame in which the playhead is inside the clip.
    virtual void ProcessFrame(Director&) {}
    virtual void OnExit(Director&) {}

private:
    void Exit(Director& director);

    double _lastTime = -1;
    bool _inside = false;
};

/// A lane of clips, for code that needs to find them by the kind of their lane.
class ClipTrack : public TimelineElement
{
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("DefaultProperty", "clips")
    CROVASK_LIST(Crovask::Engine::Clip, clips)

public:
    using TimelineElement::TimelineElement;

    const QList<Clip*>& Clips() const { return _clips; }

    void Validate(const Timeline& timeline) const override;
    void Begin(Director& director) override;
    void Evaluate(Director& director, double time) override;
    void Finish(Director& director) override;
};

/// Tracks, clips and cues over a number of seconds, played by a `Director` or as a state of an `Animator`.
class Timeline : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("DefaultProperty", "elements")
    CROVASK_PROPERTY(QString, name)
    CROVASK_PROPERTY(double, duration)
    CROVASK_PROPERTY(bool, loop)
    CROVASK_LIST(Crovask::Engine::TimelineElement, elements)

public:
    using QObject::QObject;

    /// The elements of one kind, in the order of declaration.
    template <typename T = TimelineElement>
    std::vector<T*> All() const
    {
        std::vector<T*> found;
        for (TimelineElement* element : _elements)
            if (auto* match = qobject_cast<T*>(element))
                found.push_back(match);
        return found;
    }

    /// Throws when an element cannot be played.
    void Validate() const;

    /// Throws when there is no such cue. A component calls it in `OnCreated` for each cue that it will rely on.
    void RequireCue(const QString& cue) const;
};
}
