#pragma once
#include <QString>
#include <QTreeWidgetItem>

namespace kszn {

// One row of Exam_ExamWay.
struct TLocalParam
{
    int FWID = 0;
    QString FWName;
    QString FWDescription;
    int FWParentID = 0;
    int FWPriority = 0;
};

// A node of the guide tree; it owns its entry's data, which goes with it.
class TGuideNode : public QTreeWidgetItem
{
public:
    explicit TGuideNode(const TLocalParam &param)
        : data(param)
    {
        setText(0, param.FWName);
    }

    TLocalParam data;
};

} // namespace kszn
