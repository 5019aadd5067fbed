#pragma once

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtGlobal>
#include <cstdio>

// Tries a property on generated inputs, from a seeded generator. In the suite it takes a fixed
// seed and a fixed number of inputs; YF_PROPERTY_SEED sets another seed and YF_PROPERTY_SECONDS
// runs each property for that long instead. Prints the seed and the inputs tried, so that a
// failure can be tried again with the same inputs.
class SeededProperty
{
public:
    SeededProperty(const char* property, int suiteInputs)
        : m_property(property), m_suiteInputs(suiteInputs),
          m_seed(qEnvironmentVariableIsSet("YF_PROPERTY_SEED")
                     ? quint32(qEnvironmentVariableIntValue("YF_PROPERTY_SEED"))
                     : 20261213u),
          m_seconds(qEnvironmentVariableIntValue("YF_PROPERTY_SECONDS")), m_random(m_seed)
    {
        m_clock.start();
    }

    ~SeededProperty()
    {
        std::printf("property \"%s\": %lld inputs tried, seed %u\n", m_property, m_tried, m_seed);
        std::fflush(stdout);
    }

    // Whether another input is to be tried; counts it.
    bool next()
    {
        const bool more =
            m_seconds > 0 ? m_clock.elapsed() < m_seconds * 1000LL : m_tried < m_suiteInputs;
        if (more)
            ++m_tried;
        return more;
    }

    QRandomGenerator& random() { return m_random; }
    quint32 seed() const { return m_seed; }

private:
    const char* m_property;
    int m_suiteInputs;
    quint32 m_seed;
    int m_seconds;
    QRandomGenerator m_random;
    QElapsedTimer m_clock;
    long long m_tried = 0;
};
