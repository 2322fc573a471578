namespace platform {
}
