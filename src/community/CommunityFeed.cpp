/*
 * Holds the community's four lists as frames made from the forum's replies, and tells the screens
 * by signals when they change. A page request stores its rows and, except for events, the id the
 * next page starts from; it emits listChanged first and loadEnded after it. A failed page request
 * leaves the list alone and emits loadEnded only, or nothing for events. Likes and comments are
 * posted first, and the stored row changes only when the success handler runs.
 */
#include "community/CommunityFeed.h"

#include "common/ProgressToast.h"
#include "common/StringEncode.h"
#include "community/ForumProtocol.h"
#include "community/TopicPage.h"
#include "net/TRQHttpApi.h"

namespace {

QVariantList rowsOf(const QVariantMap& reply)
{
    return reply.value(QStringLiteral("datas")).toList();
}

// Makes one frame per row, in the reply's order. A reply without "datas" gives an empty list.
template <typename Frame, typename Model>
QList<Frame> framesOf(const QVariantMap& reply)
{
    QList<Frame> frames;
    for (const QVariant& row : rowsOf(reply)) {
        Frame frame;
        frame.setModel(Model::makeGropeWithDict(row.toMap()));
        frames.append(frame);
    }
    return frames;
}

} // namespace

CommunityFeed::CommunityFeed(QObject* parent)
    : QObject(parent)
{
}

// Defined here, where TRQHttpApi is a complete type, which deleting it through a unique pointer
// needs.
CommunityFeed::~CommunityFeed() = default;

// The client is made on the first request and shared by all later ones of this feed.
TRQHttpApi& CommunityFeed::api()
{
    if (!m_httpApi)
        m_httpApi = std::make_unique<TRQHttpApi>();
    return *m_httpApi;
}

int CommunityFeed::count(int list) const
{
    switch (list) {
    case CarsSay:
        return int(m_replyArr.size());
    case Guides:
        return int(m_glArr.size());
    case Events:
        return int(m_hdArr.size());
    case Complaints:
        return int(m_tcArr.size());
    default:
        return 0;
    }
}

// Emits no signal and keeps the next-page ids, so the caller refreshes its view itself and starts
// again with a first page.
void CommunityFeed::clear()
{
    m_replyArr.clear();
    m_glArr.clear();
    m_hdArr.clear();
    m_tcArr.clear();
}

void CommunityFeed::requestFirstPages()
{
    requestTopics(QStringLiteral("0"));
    requestGuides(QStringLiteral("0"));
    requestEvents();
    requestComplaints(QStringLiteral("0"));
}

// Events have no next-page id and fall to the default: nothing is sent and no loadEnded follows.
// They load through requestFirstPages.
void CommunityFeed::requestPage(int list, bool first)
{
    switch (list) {
    case CarsSay:
        requestTopics(first ? QStringLiteral("0") : m_moreID);
        break;
    case Guides:
        requestGuides(first ? QStringLiteral("0") : m_moreID1);
        break;
    case Complaints:
        requestComplaints(first ? QStringLiteral("0") : m_moreID2);
        break;
    default:
        break;
    }
}

void CommunityFeed::requestTopics(const QString& idText)
{
    // The id "0" asks for the first page and also marks it as such, so loadEnded can tell a
    // refresh from loading more.
    const bool first = idText == QLatin1String("0");
    ForumProtocol::post(
        api(), QStringLiteral("getFriendTopic"), ForumProtocol::Account::Forum,
        {{QStringLiteral("id"), idText},
         {QStringLiteral("count"), QStringLiteral("10")},
         {QStringLiteral("subId"), idText},
         {QStringLiteral("subCount"), QStringLiteral("10")}},
        [this, idText, first](const QVariantMap& reply) {
            // The list and m_moreID are handed over together with the id that was asked for; both
            // are up to date before the signals go out, so a slot may read count() or request the
            // next page.
            TopicPage::take(rowsOf(reply), idText, false, m_replyArr, m_moreID);
            emit listChanged(CarsSay);
            emit loadEnded(CarsSay, first);
        },
        [this, first](const QString&, const QString&) { emit loadEnded(CarsSay, first); },
        [this, first](const QString&) { emit loadEnded(CarsSay, first); }, this);
}

void CommunityFeed::requestGuides(const QString& idText)
{
    const bool first = idText == QLatin1String("0");
    ForumProtocol::post(
        api(), QStringLiteral("getNewsList"), ForumProtocol::Account::Forum,
        {{QStringLiteral("id"), idText}, {QStringLiteral("count"), QStringLiteral("10")}},
        [this, first](const QVariantMap& reply) {
            m_glArr = framesOf<MCGLModelFrame, MCGLModel>(reply);
            m_moreID1 = QString::number(m_glArr.size());
            emit listChanged(Guides);
            emit loadEnded(Guides, first);
        },
        [this, first](const QString&, const QString&) { emit loadEnded(Guides, first); },
        [this, first](const QString&) { emit loadEnded(Guides, first); }, this);
}

void CommunityFeed::requestEvents()
{
    // The empty failure handlers mean that a failed request changes no list and emits no signal.
    ForumProtocol::post(
        api(), QStringLiteral("getNoticeList"), ForumProtocol::Account::Forum,
        {{QStringLiteral("id"), QStringLiteral("0")}, {QStringLiteral("count"), QStringLiteral("10")}},
        [this](const QVariantMap& reply) {
            m_hdArr = framesOf<MCHDModelFrame, MCHDModel>(reply);
            emit listChanged(Events);
        },
        {}, {}, this);
}

void CommunityFeed::requestComplaints(const QString& idText)
{
    const bool first = idText == QLatin1String("0");
    ForumProtocol::post(
        api(), QStringLiteral("getComplaintList"), ForumProtocol::Account::Forum,
        {{QStringLiteral("id"), idText}, {QStringLiteral("count"), QStringLiteral("10")}},
        [this, first](const QVariantMap& reply) {
            m_tcArr = framesOf<MCTCModelFrame, MCTCModel>(reply);
            m_moreID2 = QString::number(m_tcArr.size());
            emit listChanged(Complaints);
            emit loadEnded(Complaints, first);
        },
        [this, first](const QString&, const QString&) { emit loadEnded(Complaints, first); },
        [this, first](const QString&) { emit loadEnded(Complaints, first); }, this);
}

// Handlers look the topic up again when a reply arrives, because the list may have been reloaded
// or cleared since the request and an earlier index could point at another row. -1 means the topic
// is not held.
int CommunityFeed::topicIndex(const QString& topicId) const
{
    for (int i = 0; i < m_replyArr.size(); ++i) {
        if (m_replyArr[i].familyGroup().topicid == topicId)
            return i;
    }
    return -1;
}

// The index must be valid, as it is not checked here. The reply and picture frames are emptied
// before the group is set, so none belonging to the old group stay beside the new ones. Only this
// row is announced, not the whole list.
void CommunityFeed::relayoutTopic(int index, const MCFamilyGroup& group)
{
    MCFamilyGroupFrame& frame = m_replyArr[index];
    frame.replysF.clear();
    frame.picturesF.clear();
    frame.setFamilyGroup(group);
    emit topicChanged(index);
}

void CommunityFeed::likeTopic(const QString& topicId)
{
    ForumProtocol::post(
        api(), QStringLiteral("putTopicAgree"), ForumProtocol::Account::Login, {{QStringLiteral("topicId"), topicId}},
        [this, topicId](const QVariantMap&) {
            const int index = topicIndex(topicId);
            if (index < 0)
                return;
            MCFamilyGroup group = m_replyArr[index].familyGroup();
            // The count is kept as text and raised locally, not read from the reply: "7" becomes
            // "8", and an absent or non-numeric count becomes "1".
            group.agree = QString::number(group.agree.value_or(QString()).toInt() + 1);
            relayoutTopic(index, group);
        },
        {}, {}, this);
}

// Nothing is posted for a topic that is not in the list. The writer is called only when the reply
// arrives and the topic is still held, so it must be callable and whatever it refers to must live
// until then.
void CommunityFeed::commentOnTopic(const QString& topicId, const QString& text, std::function<QString()> writer)
{
    if (topicIndex(topicId) < 0)
        return;
    ForumProtocol::post(
        api(), QStringLiteral("putTopicComment"), ForumProtocol::Account::Login,
        {{QStringLiteral("topicId"), topicId}, {QStringLiteral("comment"), StringEncode::encodeString(text)}},
        [this, topicId, text, writer = std::move(writer)](const QVariantMap&) {
            const int index = topicIndex(topicId);
            if (index < 0)
                return;
            MCFamilyGroup group = m_replyArr[index].familyGroup();
            // The row shows forum texts decoded, so the new line goes in the forum's form too.
            group.comments.append(QVariantMap{{QStringLiteral("comment"), StringEncode::encodeString(text)},
                                              {QStringLiteral("user"), StringEncode::encodeString(writer())}});
            relayoutTopic(index, group);
        },
        {}, {}, this);
}

void CommunityFeed::likeComplaint(const QString& id)
{
    ForumProtocol::post(
        api(), QStringLiteral("putComplaintAgree"), ForumProtocol::Account::Forum, {{QStringLiteral("id"), id}},
        [this, id](const QVariantMap&) {
            // The success message does not depend on the row: it shows even when the complaint has
            // left the list meanwhile.
            ProgressToast::showSuccess(QStringLiteral("点赞成功"));
            // The search does not stop at the first match, so each row with this id is raised. A
            // model is copied, changed and set again, which lets the frame take in the new count;
            // a missing count starts from 0.
            for (MCTCModelFrame& frame : m_tcArr) {
                if (frame.model().num.toString() != id)
                    continue;
                MCTCModel model = frame.model();
                model.agree = QString::number(model.agree.toString().toInt() + 1);
                frame.setModel(model);
            }
            emit listChanged(Complaints);
        },
        {}, {}, this);
}
