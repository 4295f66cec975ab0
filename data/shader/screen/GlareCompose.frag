// Glare pass 3: the blurred bright parts, added over the picture by the pass's blend.
uniform sampler2D Glare;
uniform sampler2D OrigPic;
uniform float Width;
uniform float Height;
void main() {
    gl_FragColor = vec4(texture2D(Glare, gl_TexCoord[0].st).rgb, 1.0);
}
