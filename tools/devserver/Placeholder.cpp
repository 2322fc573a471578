namespace devserver {
}
