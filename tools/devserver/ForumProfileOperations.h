#pragma once

namespace devserver {

class DevServer;

// The forum's profile updates putHeadImage, putNickName and putMood.
void registerForumProfileOperations(DevServer& server);

}  // namespace devserver
