#pragma once

#include "community/MCFamilyGroupFrame.h"
#include "community/MCGLModelFrame.h"
#include "community/MCHDModelFrame.h"
#include "community/MCTCModelFrame.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TRQHttpApi;

// The rows of the community tab's four forum lists and the requests that fill them. Likes and comments
// change a row in place, found by its id: the list may have been replaced while the request was out.
class CommunityFeed : public QObject
{
    Q_OBJECT

public:
    enum List { CarsSay = 0, Guides = 1, Events = 2, Complaints = 3 };

    explicit CommunityFeed(QObject* parent = nullptr);
    ~CommunityFeed() override;

    const QList<MCFamilyGroupFrame>& topics() const { return m_replyArr; }
    const QList<MCGLModelFrame>& guides() const { return m_glArr; }
    const QList<MCHDModelFrame>& events() const { return m_hdArr; }
    const QList<MCTCModelFrame>& complaints() const { return m_tcArr; }
    // Where the next page of topics starts.
    QString moreID() const { return m_moreID; }
    // The number of rows in the list.
    int count(int list) const;

    // Drops every row; the pages go on from where they were.
    void clear();
    void requestFirstPages();
    // The first page, or the one after the rows shown; the events list has no pages.
    void requestPage(int list, bool first);
    void requestTopics(const QString& idText);
    void requestGuides(const QString& idText);
    void requestEvents();
    void requestComplaints(const QString& idText);

    void likeTopic(const QString& topicId);
    // The new line shows under the name `writer` gives once the forum has the comment.
    void commentOnTopic(const QString& topicId, const QString& text, std::function<QString()> writer);
    void likeComplaint(const QString& id);

signals:
    // The list's rows were replaced.
    void listChanged(int list);
    // A request of the list ended, also after a failure, so a pull never spins for good; firstPage
    // tells the top control from the bottom one.
    void loadEnded(int list, bool firstPage);
    // One topic changed in place.
    void topicChanged(int index);

private:
    int topicIndex(const QString& topicId) const;
    void relayoutTopic(int index, const MCFamilyGroup& group);
    TRQHttpApi& api();

    QList<MCFamilyGroupFrame> m_replyArr;
    QList<MCGLModelFrame> m_glArr;
    QList<MCHDModelFrame> m_hdArr;
    QList<MCTCModelFrame> m_tcArr;
    QString m_moreID = QStringLiteral("0");
    QString m_moreID1 = QStringLiteral("0");
    QString m_moreID2 = QStringLiteral("0");
    std::unique_ptr<TRQHttpApi> m_httpApi;
};
