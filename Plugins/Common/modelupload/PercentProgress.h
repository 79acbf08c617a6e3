#pragma once

// Tells when a progress percentage differs from the one last logged, so long loops log each
// new whole percent once.
class PercentProgress final
{
public:
    // True when `percent` should be logged (the first value, or a new one).
    bool changedTo(int percent)
    {
        if (percent == m_last)
            return false;
        m_last = percent;
        return true;
    }

private:
    int m_last = -1; // none logged yet; percentages are never negative
};
