# Files that are not regular files, for the end-to-end scripts (sourced).
#   special NAME KIND   makes a file of KIND at $dir/NAME (helpers beside it)
#   text_of KIND        what the editor says about such a file
#   kinds               the kinds this system can make: device nodes (made
#                       with mknod in the scratch folder, never in /dev)
#                       need the right to make them

special() {
  case $2 in
    fifo) mkfifo "$dir/$1" ;;
    device) mknod "$dir/$1" c 1 5 ;;
    devlink) mknod "$dir/zero" c 1 5 && ln -s zero "$dir/$1" ;;
    dangling) ln -s nowhere "$dir/$1" ;;
    loop) ln -s "$1.b" "$dir/$1" && ln -s "$1" "$dir/$1.b" ;;
    folder) mkdir "$dir/$1" ;;
  esac
}

text_of() {
  case $1 in
    fifo) echo "is a FIFO" ;;
    device | devlink) echo "is a device" ;;
    dangling) echo "is a dangling link" ;;
    loop) echo "is a link loop" ;;
    folder) echo "is a folder" ;;
  esac
}

# What is in the folder $dir: name, type, link target and size of each entry.
listing() { (cd "$dir" && find . -mindepth 1 -printf '%P %y %l %s\n' | sort); }

kinds="fifo device devlink dangling loop folder"
if ! mknod "$work/probe" c 1 5 2>/dev/null; then
  echo "SKIP: device nodes cannot be made here; the device cases are left out"
  kinds="fifo dangling loop folder"
fi
rm -f "$work/probe"
